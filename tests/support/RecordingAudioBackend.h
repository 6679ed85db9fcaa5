// RecordingAudioBackend: an audio device that writes down what reaches it,
// one line per call: "music <path> loop" (or without " loop"), "stop",
// "pause", "resume", "preload <path>", "effect <path>". Paths are the full
// paths the audio player resolved. Volumes are not recorded.
//
//   std::vector<std::string> calls;
//   engine::Audio::shared().setBackend(std::make_unique<RecordingAudioBackend>(calls));
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"

class RecordingAudioBackend : public engine::AudioBackend {
public:
    explicit RecordingAudioBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void playMusic(const std::string& path, bool loop) override { calls_.push_back("music " + path + (loop ? " loop" : "")); }
    void stopMusic() override { calls_.push_back("stop"); }
    void pauseMusic() override { calls_.push_back("pause"); }
    void resumeMusic() override { calls_.push_back("resume"); }
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string& path) override { calls_.push_back("preload " + path); }
    void playEffect(const std::string& path) override { calls_.push_back("effect " + path); }
    void setEffectsVolume(float) override {}

private:
    std::vector<std::string>& calls_;
};
