// The audio player: keeps music and effect state and forwards to a backend.
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/silent/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

// The other methods call backend_ without a check, so it must not be null; setBackend() keeps this
// by putting a silent backend in place of nullptr.
Audio::Audio() : backend_(createSilentAudioBackend()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : createSilentAudioBackend();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

std::string Audio::resolve(const std::string& file) {
    std::string path = FileUtils::shared().fullPath(file);
    // insert() reports true just the first time a name goes in, which keeps an effect missing on
    // every tap from filling the log.
    if (path.empty() && missingReported_.insert(file).second) log("audio: cannot find \"%s\"; playing on silently", file.c_str());
    return path;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    // The request is recorded before the file is looked up, so music with a missing file still
    // counts as playing and startMissingMusic() can pick it up later.
    currentMusic_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
    musicLoop_ = loop;
    std::string path = resolve(file);
    musicMissing_ = path.empty();
    if (path.empty()) {
        // Without this the previous track would go on sounding under the new name.
        backend_->stopMusic();
        return;
    }
    backend_->playMusic(path, loop);
}

void Audio::startMissingMusic() {
    if (!musicPlaying_ || !musicMissing_) return;
    const std::string path = FileUtils::shared().fullPath(currentMusic_);
    // Still missing: musicMissing_ stays set, so a later call tries again. The lookup bypasses
    // resolve(), so repeated tries log nothing here.
    if (path.empty()) return;
    musicMissing_ = false;
    backend_->playMusic(path, musicLoop_);
    // A pause asked for while the file was missing never reached this track, so it is applied now.
    if (musicPaused_) backend_->pauseMusic();
}

void Audio::stopBackgroundMusic() {
    musicPlaying_ = false;
    // Keeps a later startMissingMusic() from starting music that was stopped in the meantime.
    musicMissing_ = false;
    musicPaused_ = false;
    currentMusic_.clear();
    backend_->stopMusic();
}

void Audio::pauseBackgroundMusic() {
    if (!musicPlaying_) return;
    musicPaused_ = true;
    backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    // Music that is not paused causes no backend call.
    if (!musicPlaying_ || !musicPaused_) return;
    musicPaused_ = false;
    backend_->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void Audio::preloadEffect(const std::string& file) {
    preloaded_.push_back(file);
    std::string path = resolve(file);
    if (!path.empty()) backend_->preloadEffect(path);
}

// The name enters the history before the lookup, so missing files are listed too. With the limit
// at 512, the 513th effect first drops the oldest 256 and leaves 257 entries.
void Audio::playEffect(const std::string& file) {
    // Dropping the older half at once keeps the cost per effect constant.
    if (effectHistory_.size() >= kEffectHistoryLimit)
        effectHistory_.erase(effectHistory_.begin(), effectHistory_.begin() + kEffectHistoryLimit / 2);
    effectHistory_.push_back(file);
    std::string path = resolve(file);
    if (!path.empty()) backend_->playEffect(path);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
