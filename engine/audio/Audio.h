// The audio player interface: looping background music and sound effects.
//
// The player keeps its state whatever the backend: on a machine without a
// sound device the silent backend answers "is music playing" as if it
// played, so the game's rules do not change with the machine.
//
// Does not: decode or mix sound itself (a backend does: audio/sdl, audio/silent),
// or choose what plays when (the game does).
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual void playEffect(const std::string& fullPath) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

class Audio {
public:
    static Audio& shared();

    // nullptr selects the silent backend. The new backend gets the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& currentMusic() const { return currentMusic_; }
    // Starts the music asked for while its file was missing, now that it may be
    // there (a browser fetches the sounds after the game has started).
    void startMissingMusic();
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // The effects played lately, oldest first, by name as given (tests inspect it).
    // At most kEffectHistoryLimit are kept: a long session plays one on every tap.
    static constexpr std::size_t kEffectHistoryLimit = 512;
    const std::vector<std::string>& effectHistory() const { return effectHistory_; }
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    void clearHistory() { effectHistory_.clear(); preloaded_.clear(); }

private:
    Audio();
    // The full path of `file`, or "" (logged once per name) when it is missing.
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    std::string currentMusic_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicMissing_ = false;  // asked for while its file was missing
    bool musicLoop_ = true;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::vector<std::string> effectHistory_;
    std::vector<std::string> preloaded_;
    std::unordered_set<std::string> missingReported_;
};

}  // namespace engine
