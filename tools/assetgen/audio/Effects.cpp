// The sound effects: button clicks, the find chime, the wrong-tap buzz, the
// countdown beeps, the fanfares, the dings and the spoken "let's go".
#include <cmath>

#include "tools/assetgen/audio/Process.h"
#include "tools/assetgen/audio/Sounds.h"
#include "tools/assetgen/audio/Synth.h"

namespace assetgen::audio {

namespace {
using namespace instruments;

// Like the other effects here, this is one channel without the wrap that the music loops use, so
// the buffer has to outlast the sound: the sweep ends at 0.07 s of 0.12 s.
Pcm buttonPop() {
    Mix mix(0.12, 1, false);
    mix.sweep(0, 0.07, 950, 480, 0.8, 45);
    // The last argument seeds the noise; a fixed number keeps the rendered samples the same on
    // every run.
    mix.noise(0, 0.012, 0.25, 300, 0.9, 1);
    return mix.finish(0.7);
}

Pcm cardClick() {
    Mix mix(0.22, 1, false);
    mix.note(marimba(), 0, 0.05, midiToHz(84), 0.7);
    mix.note(marimba(), 0.045, 0.08, midiToHz(91), 0.6);
    mix.noise(0, 0.01, 0.2, 400, 0.9, 2);
    return mix.finish(0.7);
}

Pcm correctChime() {
    Mix mix(0.8, 1, false);
    mix.note(bell(), 0, 0.1, midiToHz(88), 0.7);   // E6
    mix.note(bell(), 0.08, 0.3, midiToHz(95), 0.8); // B6
    mix.note(musicBox(), 0.08, 0.3, midiToHz(100), 0.25);
    return mix.finish(0.8);
}

Pcm errorBuzz() {
    Mix mix(0.4, 1, false);
    Instrument buzz{{}, 0.004, 0.06};
    // Odd harmonics 1, 3, ... 13 at strength 1/k approximate a square wave, which gives the harsh
    // tone.
    for (int k = 1; k <= 13; k += 2) buzz.partials.push_back({static_cast<double>(k), 1.0 / k, 6});
    mix.note(buzz, 0, 0.26, 118, 0.6);
    // Against the 118 Hz note this one beats about six times a second, and the upper harmonics
    // beat faster still, so the buzz sounds rough.
    mix.note(buzz, 0, 0.26, 124, 0.5);
    mix.noise(0, 0.02, 0.15, 200, 0.3, 3);
    return mix.finish(0.75);
}

Pcm countdownBeeps() {
    // Three beeps a second apart, with the pictures 3, 2 and 1; the last is higher.
    Mix mix(2.5, 1, false);
    Instrument beep{{{1, 1, 4}, {2, 0.2, 6}, {3, 0.08, 8}}, 0.004, 0.05};
    mix.note(beep, 0.0, 0.16, midiToHz(81), 0.7);
    mix.note(beep, 1.0, 0.16, midiToHz(81), 0.7);
    // Five semitones up, about 1175 Hz after two beeps at 880 Hz. It ends at 2.22 s, leaving 0.28
    // s of the buffer to ring out.
    mix.note(beep, 2.0, 0.22, midiToHz(86), 0.8);
    return mix.finish(0.75);
}

Pcm pairCleared() {
    Mix mix(1.3, 1, false);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        mix.note(bell(), i * 0.08, 0.15, midiToHz(notes[i] + 12), 0.5);
        mix.note(pluck(), i * 0.08, 0.15, midiToHz(notes[i]), 0.5);
    }
    for (int n : {72, 76, 79}) mix.note(brass(), 0.34, 0.35, midiToHz(n), 0.22);
    return mix.finish(0.8);
}

Pcm toolMagic() {
    Mix mix(1.0, 1, false);
    const int pentatonic[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 12; ++i) {
        // Climbs the five-note scale and moves up an octave after each pass: i = 4 gives 88, i = 5
        // gives 91 and i = 11 gives 105.
        const int n = 79 + pentatonic[i % 5] + 12 * (i / 5);
        mix.note(musicBox(), i * 0.03, 0.05, midiToHz(n), 0.35 + i * 0.02);
    }
    mix.noise(0, 0.45, 0.08, 4, 0.95, 4);
    return mix.finish(0.75);
}

Pcm levelFanfare() {
    Mix mix(2.4, 1, false);
    // A quick triplet pick-up into a held major chord, with bells above.
    const int pickup[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) mix.note(brass(), i * 0.12, 0.1, midiToHz(pickup[i]), 0.45);
    for (int n : {72, 76, 79, 84}) mix.note(brass(), 0.36, 1.0, midiToHz(n), 0.3);
    mix.note(bass(), 0.36, 1.0, midiToHz(48), 0.5);
    // The two terms make a zigzag of 84, 91, 89, 96, starting just after the chord enters at 0.36
    // s.
    for (int i = 0; i < 4; ++i) mix.note(bell(), 0.42 + i * 0.1, 0.2, midiToHz(84 + (i % 2) * 7 + (i / 2) * 5), 0.3);
    return mix.finish(0.8);
}

Pcm softDing() {
    Mix mix(0.7, 1, false);
    mix.note(bell(), 0, 0.2, midiToHz(81), 0.6);
    mix.note(bell(), 0, 0.2, midiToHz(93), 0.2);
    return mix.finish(0.7);
}

Pcm goldStar() {
    Mix mix(1.1, 1, false);
    mix.note(bell(), 0, 0.3, midiToHz(96), 0.6);
    mix.note(bell(), 0.05, 0.3, midiToHz(103), 0.35);
    for (int i = 0; i < 6; ++i) mix.note(musicBox(), 0.1 + i * 0.05, 0.04, midiToHz(100 + (i % 3) * 4), 0.18);
    return mix.finish(0.8);
}

Pcm goChord() {
    Mix mix(1.2, 1, false);
    const int rising[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) mix.note(pluck(), i * 0.05, 0.3, midiToHz(rising[i]), 0.35);
    mix.note(bell(), 0.2, 0.4, midiToHz(91), 0.3);
    return mix.finish(0.6);
}
}  // namespace

// The paths are relative to the folder a job is given. The functions are only stored here; each
// one runs when its job does.
std::vector<EffectSpec> effects() {
    return {
        {"sound/button.wav", buttonPop},
        {"sound/button_click.wav", cardClick},
        {"sound/JigSawCorrectSound.wav", correctChime},
        {"sound/ClickError.wav", errorBuzz},
        {"sound/321.wav", countdownBeeps},
        {"sound/PassGreat.wav", pairCleared},
        {"sound/PassStage.wav", toolMagic},
        {"sound/PassLevelSound.wav", levelFanfare},
        {"sound/StarDing.wav", softDing},
        {"sound/gold_star.wav", goldStar},
    };
}

// Speech is optional: its failures go to speechError and are dropped, so only the final write
// decides the result and fills error.
bool makeLetsGo(const std::filesystem::path& output, std::string& error) {
    Mix mix(1.4, 1, false);
    mix.add(goChord(), 0, 0.55);
    const auto voiceFile = std::filesystem::path(output).replace_extension(".voice.wav");
    std::string speechError;
    // A bright, quick voice; without espeak-ng the chord alone makes the cue.
    if (runProgram({"espeak-ng", "-v", "en-us", "-s", "165", "-p", "70", "-a", "180", "-w", voiceFile.string(),
                    "Let's go!"},
                   speechError)) {
        if (auto voice = readWav(voiceFile, speechError)) {
            Pcm resampled;
            // espeak-ng speaks at 22050 Hz: resample linearly to the effects' rate.
            const double ratio = static_cast<double>(voice->rate) / kSampleRate;
            // Rounding down keeps the last read position inside the voice. At half the effects'
            // rate, ratio is 0.5 and the frame count doubles; output frame 3 then reads at 1.5,
            // midway between input frames 1 and 2.
            const std::size_t frames = static_cast<std::size_t>(voice->frames() / ratio);
            for (std::size_t i = 0; i < frames; ++i) {
                const double at = i * ratio;
                const std::size_t j = static_cast<std::size_t>(at);
                const double t = at - j;
                // Samples are interleaved, so this index takes the first channel only. The last
                // frame has no successor and is held instead of blended.
                const float a = voice->samples[j * voice->channels];
                const float b = j + 1 < voice->frames() ? voice->samples[(j + 1) * voice->channels] : a;
                resampled.samples.push_back(static_cast<float>(a + (b - a) * t));
            }
            mix.add(resampled, 0.05, 1.0);
        }
    }
    std::error_code ec;
    // The voice is already in memory by now. The error code overload keeps a failed removal from
    // throwing, and a file that was never written is no error.
    std::filesystem::remove(voiceFile, ec);
    return writeWav(output, mix.finish(0.85), error);
}

}  // namespace assetgen::audio
