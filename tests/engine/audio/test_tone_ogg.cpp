/*
 * Encodes a mono sine tone with libvorbis and packs it into OGG pages in memory. Samples go into
 * the encoder in small blocks, finished packets go into the stream, and full pages are copied to
 * the result. The three header packets must come first and the end must be signalled before the
 * last flush.
 */
#include "tests/engine/audio/test_tone_ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::testing {
namespace {

// Header and body are separate buffers that libogg owns and reuses, so both are copied before the
// next page is asked for.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> MakeToneOgg(double seconds, int sampleRate, double frequency) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // A rate or channel setup that the encoder refuses gives an empty result, which callers can
    // test for.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.2f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The headers are flushed and not just paged out when full, because Vorbis audio data has to
    // begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Takes out whatever the encoder has ready. A block of samples may yield no packet yet or
    // several, hence the nested loops.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
            }
        }
    };
    const long total = std::lround(seconds * sampleRate);
    for (long done = 0; done < total;) {
        // One second at 44100 Hz makes 43 blocks of 1024 and a last one of 68 samples.
        const int n = static_cast<int>(std::min(1024L, total - done));
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int i = 0; i < n; ++i) {
            // The phase uses done + i, so the wave runs on without a jump between blocks.
            buffer[0][i] =
                0.3f * static_cast<float>(std::sin(2.0 * M_PI * frequency *
                                                   static_cast<double>(done + i) / sampleRate));
        }
        vorbis_analysis_wrote(&dsp, n);
        done += n;
        drain();
    }
    // Writing zero samples marks the end of the stream, which lets the encoder release its last
    // packets.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    ogg_stream_clear(&stream);
    // The block and the encoder state refer to info, so info is cleared last.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace engine::testing
