/*
 * Plays sound through SDL_mixer. createSdlAudioBackend() starts the audio subsystem, the mixer and
 * the device in that order and makes a backend only if the device opens; the destructor shuts them
 * down in reverse. Music is a single stream replaced by each playMusic(), while preloading and
 * playing effects share one cache keyed by path.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Clamps to 0..1 and rounds to the mixer's whole steps: with a maximum of 128, 0.7 gives 89.6,
// plus 0.5 is 90.1, cut to 90.
int mixerVolume(float volume) {
    if (volume < 0) volume = 0;
    if (volume > 1) volume = 1;
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

class SdlAudioBackend final : public AudioBackend {
public:
    ~SdlAudioBackend() override {
        // Playback halts first because a chunk must not be freed while a channel plays it, and the
        // sounds are freed before the mixer closes.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, chunk] : effects_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& fullPath, bool loop) override {
        // The old track is stopped and freed before the new one loads, so a failed load leaves
        // silence and a null music_.
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(fullPath.c_str());
        // A file that cannot be decoded leaves the music silent; the player still counts it as playing.
        if (!music_) {
            reportOnce(fullPath);
            return;
        }
        // Here -1 loops without end and 1 plays the track once; Mix_PlayChannel() instead counts
        // the repeats after the first play, hence its 0.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) reportOnce(fullPath);
    }
    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    void preloadEffect(const std::string& fullPath) override { effect(fullPath); }
    void playEffect(const std::string& fullPath) override {
        // Channel -1 takes a free channel; when all are busy, this effect is not heard.
        if (Mix_Chunk* chunk = effect(fullPath)) Mix_PlayChannel(-1, chunk, 0);
    }
    void setEffectsVolume(float volume) override { Mix_Volume(-1, mixerVolume(volume)); }

private:
    Mix_Chunk* effect(const std::string& fullPath) {
        // The chunk found may be null, for a file that failed to load before; callers must check.
        if (auto found = effects_.find(fullPath); found != effects_.end()) return found->second;
        // A file that cannot be decoded is kept as none, so it is not read again on every play.
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) reportOnce(fullPath);
        effects_.emplace(fullPath, chunk);
        return chunk;
    }

    void reportOnce(const std::string& fullPath) {
        if (reported_.insert(fullPath).second)
            log("audio: cannot play \"%s\": %s", fullPath.c_str(), Mix_GetError());
    }

    Mix_Music* music_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::unordered_set<std::string> reported_;
};

}  // namespace

// The caller may hand a nullptr result straight to Audio::setBackend(), which then selects the
// silent backend.
std::unique_ptr<AudioBackend> createSdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); the game runs silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no sound device (%s); the game runs silently", Mix_GetError());
        // No backend object exists yet to clean up in its destructor, so what was started is
        // undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace engine
