/*
 * Implements the AudioBackend calls with empty bodies, so Audio can forward to a backend without
 * asking whether there is sound; Audio starts with it and returns to it when given nullptr.
 */
#include "engine/audio/silent/SilentAudioBackend.h"

namespace engine {
namespace {

class SilentAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> createSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace engine
