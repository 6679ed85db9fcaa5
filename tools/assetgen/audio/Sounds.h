// The game's sound effects and music pieces, each made from a recipe here
// and written by the audio jobs (AudioJobs.cpp).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Wav.h"

namespace assetgen::audio {

struct EffectSpec {
    std::string file;  // relative to the output folder
    std::function<Pcm()> make;
};

// Every effect but the spoken one.
std::vector<EffectSpec> effects();
// "let's go": a speech synthesiser's voice when one is installed, over a bright rising chord.
bool makeLetsGo(const std::filesystem::path& output, std::string& error);

struct MusicSpec {
    std::string file;  // an .mp3, relative to the output folder
    std::function<Pcm()> make;  // one seamless loop, stereo
};

std::vector<MusicSpec> musicPieces();

}  // namespace assetgen::audio
