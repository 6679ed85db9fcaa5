// Additive synthesis for the effects and the music: instruments described by
// their partials (frequency ratio, level, decay), an attack and a release,
// rendered note by note into a buffer. A buffer can wrap, so that the tails of
// the last notes of a loop ring on into its first bar.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/audio/Wav.h"

namespace assetgen::audio {

struct Partial {
    double ratio;  // of the fundamental
    double level;
    double decay;  // per second; 0 holds
};

struct Instrument {
    std::vector<Partial> partials;
    double attack = 0.005;   // seconds
    double release = 0.2;    // seconds, after the note's length
    double detune = 0;       // a second voice this many cents up, for warmth
    double tremolo = 0;      // depth of a 5 Hz swell of the level, 0..1
};

namespace instruments {
Instrument bell();
Instrument musicBox();
Instrument pluck();
Instrument marimba();
Instrument pad();
Instrument bass();
Instrument brass();
Instrument flute();
}  // namespace instruments

double midiToHz(double note);

// A stereo or mono buffer of a fixed length in frames.
class Mix {
public:
    Mix(double seconds, int channels, bool wrap);
    std::size_t frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) / kSampleRate; }

    // Adds one note; pan -1 (left) to 1 (right) is used in stereo.
    void note(const Instrument& instrument, double start, double length, double frequency, double gain,
              double pan = 0);
    // A pitch glide with a plain sine and an exponential decay (kicks, pops, sweeps).
    void sweep(double start, double length, double fromHz, double toHz, double gain, double decay, double pan = 0);
    // Deterministic noise through a one-pole filter: bright (hats, clicks) or dark (whooshes).
    void noise(double start, double length, double gain, double decay, double brightness, std::uint32_t seed,
               double pan = 0);
    // Mixes another buffer in (mono into every channel).
    void add(const Pcm& other, double start, double gain);

    // Scales so the loudest sample reaches `peak`, with a gentle soft clip.
    Pcm finish(double peak) const;

private:
    void addSample(std::size_t frame, double value, double pan);

    int channels_;
    bool wrap_;
    std::size_t frames_;
    std::vector<double> data_;
};

}  // namespace assetgen::audio
