/*
 * Unpacks a whole in-memory gzip or zlib buffer into a string, through one of two bodies of the
 * same function chosen at compile time. The zlib body reads either header itself and grows the
 * result chunk by chunk. The stb_image body must first step over a gzip header, which that decoder
 * does not know. Failure gives an empty string, just as empty content does.
 */
#include "engine/core/Inflate.h"

#include <cstddef>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <stb/stb_image.h>
#else
#include <zlib.h>
#endif

namespace engine {
namespace {

constexpr std::size_t kLargestResult = 64u << 20;  // refuse absurd pictures

}  // namespace

#ifndef __EMSCRIPTEN__

std::string inflateAny(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window; adding 32 makes zlib detect the header kind.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    std::string out;
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
        // Checked after each chunk, so memory passes the limit by one buffer at most; the error
        // status ends the loop and empties the result.
        if (out.size() > kLargestResult) status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : std::string();
}

#else

namespace {

// Where the deflate stream of a gzip member starts, or 0 when the header is broken.
std::size_t gzipPayloadStart(const std::string& data) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(data[at]); };
    // A gzip member has at least a 10-byte header and an 8-byte trailer; method 8 is deflate.
    if (data.size() < 18 || byte(2) != 8) return 0;
    const unsigned flags = byte(3);
    std::size_t at = 10;
    if (flags & 4) {  // extra field
        if (at + 2 > data.size()) return 0;
        at += 2 + (byte(at) | (byte(at + 1) << 8));
    }
    // The name comes before the comment, and each ends with a zero byte.
    for (unsigned nameOrComment : {8u, 16u}) {
        if (!(flags & nameOrComment)) continue;
        while (at < data.size() && data[at] != '\0') ++at;
        ++at;
    }
    if (flags & 2) at += 2;  // header checksum
    return at < data.size() ? at : 0;
}

}  // namespace

std::string inflateAny(const std::string& packed) {
    const bool gzip = packed.size() >= 2 && static_cast<unsigned char>(packed[0]) == 0x1f &&
                      static_cast<unsigned char>(packed[1]) == 0x8b;
    std::size_t start = 0;
    if (gzip && (start = gzipPayloadStart(packed)) == 0) return {};
    const int length = static_cast<int>(packed.size() - start);
    int outLength = 0;
    char* out = stbi_zlib_decode_malloc_guesssize_headerflag(packed.data() + start, length, 16384, &outLength,
                                                              gzip ? 0 : 1);
    if (!out) return {};
    std::string result;
    if (outLength > 0 && std::size_t(outLength) <= kLargestResult) result.assign(out, std::size_t(outLength));
    // The decoder's buffer is the caller's to free, also when its content was refused as too
    // large.
    std::free(out);
    return result;
}

#endif

}  // namespace engine
