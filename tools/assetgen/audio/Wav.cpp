// WAV reading and writing (see Wav.h). Little-endian RIFF with one "fmt " and
// one "data" chunk on writing; unknown chunks are skipped on reading.
#include "tools/assetgen/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace assetgen::audio {

namespace {
// Converts sample buffers to 16-bit WAV bytes and parses such bytes back. Both directions hold the
// whole file in one string and go through the put and get helpers, which move single bytes and so
// do not depend on the machine's byte order. The get helpers do no bounds checks, so readWav tests
// sizes before it calls them. Failures leave a message in error.
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
std::uint32_t get32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    // Without the unsigned cast, a byte of 0x80 or more would be sign-extended and overwrite the
    // higher bytes.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}
std::uint16_t get16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}
}  // namespace

bool writeWav(const std::filesystem::path& file, const Pcm& pcm, std::string& error) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: one second of mono at 44100 Hz has 88200
    // data bytes, so this field is 88236 and the file 88244 bytes.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<std::uint16_t>(pcm.channels));
    put32(out, static_cast<std::uint32_t>(pcm.rate));
    // Bytes per second, 176400 for stereo at 44100 Hz; the next field is the bytes per frame.
    put32(out, static_cast<std::uint32_t>(pcm.rate * pcm.channels * 2));
    put16(out, static_cast<std::uint16_t>(pcm.channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : pcm.samples) {
        // Clamping first keeps the value inside 16 bits. Full scale is symmetric, from -32767 to
        // 32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::error_code ec;
    // The result is ignored on purpose: if the folder is missing, opening the file fails and the
    // check below reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f.good()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::optional<Pcm> readWav(const std::filesystem::path& file, std::string& error) {
    std::ifstream f(file, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string and ends here too.
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
        error = file.string() + ": not a RIFF WAVE file";
        return std::nullopt;
    }
    Pcm pcm;
    int bits = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= s.size();) {
        const std::string id = s.substr(at, 4);
        const std::uint32_t size = get32(s, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the search, so the reads below stay
        // inside the string.
        if (body + size > s.size()) break;
        // The fields used reach up to byte 16 of the body, hence the minimum size.
        if (id == "fmt " && size >= 16) {
            if (get16(s, body) != 1) {
                error = file.string() + ": not PCM";
                return std::nullopt;
            }
            pcm.channels = get16(s, body + 2);
            pcm.rate = static_cast<int>(get32(s, body + 4));
            bits = get16(s, body + 14);
            // Data is decoded only once its format is known; a data chunk that comes earlier is
            // skipped like an unknown one.
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            if (bits == 16) {
                // Stops before a lone last byte. Dividing by 32768 maps -32768 to -1, and a
                // written 1.0 reads back as about 0.99997.
                for (std::size_t i = 0; i + 1 < size; i += 2)
                    pcm.samples.push_back(static_cast<std::int16_t>(get16(s, body + i)) / 32768.0f);
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1.
                for (std::size_t i = 0; i < size; ++i)
                    pcm.samples.push_back((static_cast<unsigned char>(s[body + i]) - 128) / 128.0f);
            } else {
                error = file.string() + ": unsupported sample size";
                return std::nullopt;
            }
            if (pcm.channels < 1 || pcm.rate <= 0) break;
            return pcm;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte.
        at = body + size + (size & 1);
    }
    error = file.string() + ": no usable format and data chunks";
    return std::nullopt;
}

}  // namespace assetgen::audio
