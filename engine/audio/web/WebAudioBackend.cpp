/*
 * Plays sound in the browser through Web Audio. The C++ class just passes paths and numbers to the
 * EM_JS functions, which share the state webAudioCreate() puts in Module.webAudio, so that call
 * must succeed first. Decoding is asynchronous: decode() caches a promise per path, and music or
 * effects start once it resolves. A source node can be started only once, so pausing saves the
 * position and drops the node, and resuming makes a new one at that offset.
 */
#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The JavaScript side keeps its state in Module.webAudio; `path` arguments are
// full paths in the Emscripten file system.
EM_JS(int, webAudioCreate, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    const audio = {
        context: new Context(),
        buffers: new Map(),  // path -> Promise of an AudioBuffer (null when it cannot be decoded)
        music: {path: null, loop: true, token: 0, source: null, buffer: null, paused: false, startedAt: 0, offset: 0},
        decode(path) {
            // The promise is cached, not the finished buffer, so a play that comes while a preload
            // is still decoding shares its work.
            let pending = this.buffers.get(path);
            if (pending) return pending;
            let bytes;
            try {
                bytes = FS.readFile(path);
            } catch (e) {
                console.warn('audio: cannot read ' + path);
                // A failed read is cached as null, so the path is not read or warned about again.
                pending = Promise.resolve(null);
                this.buffers.set(path, pending);
                return pending;
            }
            // decodeAudioData() detaches the buffer it is given, and the bytes may be a view into
            // a larger one. The slice hands over a copy of exactly this file's bytes.
            pending = this.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
                .catch(() => { console.warn('audio: cannot decode ' + path + '; it stays silent'); return null; });
            this.buffers.set(path, pending);
            return pending;
        },
        startMusic() {
            const music = this.music;
            // Both the end of decoding and a resume call this, in either order; the music starts
            // when the buffer is there, nothing is paused and no source is running.
            if (!music.buffer || music.paused || music.source) return;
            const source = this.context.createBufferSource();
            source.buffer = music.buffer;
            source.loop = music.loop;
            source.connect(this.musicGain);
            // A track that ends by itself clears its source and offset; the identity check ignores
            // a source that has since been replaced.
            source.onended = () => { if (music.source === source && !music.loop) { music.source = null; music.offset = 0; } };
            // Shifting the start back by the offset makes currentTime - startedAt the position in
            // the track: resuming at 12 s when the clock reads 50 stores 38, and at clock 53 the
            // position is 15.
            music.startedAt = this.context.currentTime - music.offset;
            source.start(0, music.offset);
            music.source = source;
        },
        stopSource() {
            const music = this.music;
            if (!music.source) return;
            // stop() also fires the ended event, so the handler is removed first to keep a
            // deliberate stop from being taken for the track's own end.
            music.source.onended = null;
            music.source.stop();
            music.source.disconnect();
            music.source = null;
        },
        position() {
            const music = this.music;
            if (!music.source || !music.buffer) return music.offset;
            const played = this.context.currentTime - music.startedAt;
            // The clock runs on through the loops: 130 s played of a 60 s track is 10 s into it.
            return music.loop ? played % music.buffer.duration : Math.min(played, music.buffer.duration);
        },
    };
    audio.musicGain = audio.context.createGain();
    audio.effectsGain = audio.context.createGain();
    audio.musicGain.connect(audio.context.destination);
    audio.effectsGain.connect(audio.context.destination);
    // The browser lets a context run only after a gesture; the first tap or key resumes it.
    const resume = () => {
        if (audio.context.state !== 'suspended') return;
        audio.context.resume();
    };
    for (const kind of ['pointerdown', 'pointerup', 'touchend', 'keydown'])
        document.addEventListener(kind, resume, {capture: true});
    Module.webAudio = audio;
    return 1;
});

// Each play or stop raises the token, so a decode that finishes late for a replaced track is
// dropped. A pause during decoding leaves the token alone: the buffer is stored and startMusic()
// waits for the resume.
EM_JS(void, webAudioPlayMusic, (const char* pathText, int loop), {
    const audio = Module.webAudio;
    const music = audio.music;
    const path = UTF8ToString(pathText);
    audio.stopSource();
    const token = ++music.token;
    Object.assign(music, {path: path, loop: !!loop, buffer: null, paused: false, offset: 0});
    audio.decode(path).then((buffer) => {
        if (music.token !== token || !buffer) return;
        music.buffer = buffer;
        audio.startMusic();
    });
});

// Raising the token also cancels music that is still decoding and has no source to stop yet.
EM_JS(void, webAudioStopMusic, (), {
    const audio = Module.webAudio;
    audio.stopSource();
    ++audio.music.token;
    Object.assign(audio.music, {path: null, buffer: null, paused: false, offset: 0});
});

// The position is read before stopSource(), which clears the source it is worked out from. A
// second pause returns early.
EM_JS(void, webAudioPauseMusic, (), {
    const audio = Module.webAudio;
    if (audio.music.paused) return;
    audio.music.offset = audio.position();
    audio.stopSource();
    audio.music.paused = true;
});

// Does nothing audible when a source is already running or the buffer is not decoded yet; in the
// second case the decode starts the music.
EM_JS(void, webAudioResumeMusic, (), {
    const audio = Module.webAudio;
    audio.music.paused = false;
    audio.startMusic();
});

// A non-zero first argument selects the music gain, 0 the effects gain; sources already playing
// through it change too.
EM_JS(void, webAudioSetVolume, (int music, float volume), {
    const audio = Module.webAudio;
    (music ? audio.musicGain : audio.effectsGain).gain.value = volume;
});

EM_JS(void, webAudioPreload, (const char* pathText), { Module.webAudio.decode(UTF8ToString(pathText)); });

// Each play gets its own source node on the shared buffer, so the same effect can overlap itself;
// the node is disconnected when it ends.
EM_JS(void, webAudioPlayEffect, (const char* pathText), {
    const audio = Module.webAudio;
    // Effects asked for before the first gesture would all sound at once when it comes.
    if (audio.context.state !== 'running') return;
    audio.decode(UTF8ToString(pathText)).then((buffer) => {
        if (!buffer) return;
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.effectsGain);
        source.onended = () => source.disconnect();
        source.start();
    });
});

class WebAudioBackend : public AudioBackend {
public:
    // The c_str() pointer need only live for the call: the JavaScript side copies the text with
    // UTF8ToString() before any waiting starts.
    void playMusic(const std::string& fullPath, bool loop) override { webAudioPlayMusic(fullPath.c_str(), loop); }
    void stopMusic() override { webAudioStopMusic(); }
    void pauseMusic() override { webAudioPauseMusic(); }
    void resumeMusic() override { webAudioResumeMusic(); }
    void setMusicVolume(float volume) override { webAudioSetVolume(1, volume); }
    void preloadEffect(const std::string& fullPath) override { webAudioPreload(fullPath.c_str()); }
    void playEffect(const std::string& fullPath) override { webAudioPlayEffect(fullPath.c_str()); }
    void setEffectsVolume(float volume) override { webAudioSetVolume(0, volume); }
};

}  // namespace

// On nullptr no JavaScript state was set up, so the EM_JS calls above must not be used;
// Audio::setBackend() accepts the nullptr and stays silent.
std::unique_ptr<AudioBackend> createWebAudioBackend() {
    if (!webAudioCreate()) {
        log("audio: this browser has no Web Audio; playing on silently");
        return nullptr;
    }
    return std::make_unique<WebAudioBackend>();
}

}  // namespace engine
