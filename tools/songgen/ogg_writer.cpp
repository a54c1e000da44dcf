/*
 * Encodes float audio to Ogg Vorbis through libvorbis and libogg. WriteOggVorbis sets up the
 * encoder, writes the three header packets, then feeds the audio in chunks and moves every
 * finished block to a packet, a page and the file. Encoder owns the library state, so each early
 * return releases what was set up so far.
 */
#include "tools/songgen/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace songgen {
namespace {

// libvorbis's state, released in reverse order of creation.
struct Encoder {
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (blockReady) vorbis_block_clear(&block);
        if (dspReady) vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would make two destructors clear the same library state.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Each flag is set only after its init call succeeded, so the destructor clears nothing that
    // was never created.
    bool dspReady = false;
    bool blockReady = false;
    bool streamReady = false;
};

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool WriteOggVorbis(const StereoBuffer& audio, const std::filesystem::path& file, float quality) {
    auto encoder = std::make_unique<Encoder>();
    Encoder& e = *encoder;
    if (vorbis_encode_init_vbr(&e.info, 2, kSampleRate, quality) != 0) {
        std::fprintf(stderr, "songgen: vorbis encoder refused quality %.2f\n", quality);
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "gildrun songgen");
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return false;
    e.dspReady = true;
    if (vorbis_block_init(&e.dsp, &e.block) != 0) return false;
    e.blockReady = true;
    if (ogg_stream_init(&e.stream, 0x47494C44) != 0) return false;
    e.streamReady = true;

    // Opened after the encoder is ready, so a refused quality leaves an existing file untouched.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "songgen: cannot write %s\n", file.c_str());
        return false;
    }

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentHeader);
    ogg_stream_packetin(&e.stream, &codeHeader);
    // Flushing writes the headers out even if their last page is not full, so that audio starts on
    // a fresh page, as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);

    constexpr std::size_t kChunk = 4096;
    std::size_t position = 0;
    bool ended = false;
    while (!ended) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass gets 0 and marks the end. Empty
        // audio reaches that mark at once.
        const std::size_t frames = std::min(kChunk, audio.Frames() - position);
        if (frames == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
        } else {
            // The library lends one array per channel; the count passed to vorbis_analysis_wrote
            // must not exceed the size requested here.
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(frames));
            std::copy_n(audio.left.begin() + static_cast<std::ptrdiff_t>(position), frames,
                        buffer[0]);
            std::copy_n(audio.right.begin() + static_cast<std::ptrdiff_t>(position), frames,
                        buffer[1]);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(frames));
            position += frames;
        }
        // A chunk may complete several blocks or none, as the encoder holds samples back until a
        // block is full.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            // The null packet sends the result through the bitrate calls below, which hand out the
            // packets.
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                // Yields only full pages until the stream ends, so packets can wait here across
                // chunks.
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    WritePage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (frames == 0 && !ended) {
            // Everything is analysed; push out the last page even if eos was not yet seen.
            while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);
            ended = true;
        }
    }
    // Flushed first so that an error on buffered bytes is seen by the test.
    out.flush();
    if (!out) {
        std::fprintf(stderr, "songgen: write failed for %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace songgen
