/*
 * Lets vorbisfile read a byte span through stdio-like callbacks and converts the total time to
 * milliseconds.
 */
#include "engine/audio/ogg_length.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t left = s->bytes.size() - s->offset;
    // Whole items only: with 10 bytes left, size 4 and count 5, it copies 2 items and leaves 2
    // bytes unread.
    const std::size_t n = std::min(count, left / size);
    std::memcpy(out, s->bytes.data() + s->offset, n * size);
    s->offset += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(s->offset);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(s->bytes.size());
    const ogg_int64_t target = base + offset;
    // The exact end is a valid target, as finding the size needs it; a rejected seek leaves the
    // offset alone.
    if (target < 0 || target > static_cast<ogg_int64_t>(s->bytes.size())) return -1;
    s->offset = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->offset);
}

}  // namespace

std::optional<std::uint32_t> OggVorbisLengthMs(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return std::nullopt;
    MemoryStream stream{bytes};
    OggVorbis_File file;
    // No close callback, because the caller owns the bytes.
    const ov_callbacks callbacks{&Read, &Seek, nullptr, &Tell};
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
    const double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    // The negated test also catches NaN, besides negative error codes. The upper bound, 4.0e9 ms,
    // still fits in 32 bits.
    if (!(seconds >= 0.0) || seconds > 4.0e6) return std::nullopt;
    return static_cast<std::uint32_t>(std::lround(seconds * 1000.0));
}

}  // namespace engine
