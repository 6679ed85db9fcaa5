// Sample buffers and the WAV file format (16-bit PCM) the effects are stored
// in and the music is handed to the MP3 encoder in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen::audio {

constexpr int kSampleRate = 44100;

// Interleaved samples in -1..1.
struct Pcm {
    int rate = kSampleRate;
    int channels = 1;
    std::vector<float> samples;
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

bool writeWav(const std::filesystem::path& file, const Pcm& pcm, std::string& error);
// Reads 8- or 16-bit PCM WAV; gives nothing with a message for anything else.
std::optional<Pcm> readWav(const std::filesystem::path& file, std::string& error);

}  // namespace assetgen::audio
