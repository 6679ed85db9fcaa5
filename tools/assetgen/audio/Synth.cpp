// Additive synthesis (see Synth.h). Each partial runs as a rotating phasor,
// which is exact enough over a few seconds and far cheaper than calling sin.
#include "tools/assetgen/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

namespace instruments {
// Renders notes, glides and noise by summing samples into one buffer of doubles, then converts
// that buffer to floats at a chosen peak. The instrument functions only return tables: partials as
// ratio, level and decay, then attack, release, detune and tremolo. Sound reaches the buffer
// through addSample, the one place that handles wrapping, the end of the buffer and panning. Sums
// may pass 1 while mixing, because finish measures the loudest sample before it scales. It leaves
// the buffer as it was, so mixing can go on afterwards.
Instrument bell() {
    return {{{1, 1, 2.2}, {2.0, 0.45, 3.5}, {3.01, 0.22, 5}, {4.2, 0.12, 7}, {5.43, 0.06, 9}}, 0.003, 0.4};
}
Instrument musicBox() { return {{{1, 1, 3.2}, {3.0, 0.3, 6}, {5.2, 0.08, 10}}, 0.002, 0.25}; }
Instrument pluck() {
    return {{{1, 1, 3}, {2, 0.5, 4.5}, {3, 0.28, 6}, {4, 0.15, 8}, {5, 0.08, 10}}, 0.004, 0.12};
}
// The upper partials die much faster than the fundamental: at 30 per second the third falls to
// about 37% in 33 ms, so it colours only the strike.
Instrument marimba() { return {{{1, 1, 5}, {3.98, 0.25, 14}, {9.9, 0.05, 30}}, 0.002, 0.1}; }
// A decay of 0 keeps each partial at full level, so only the attack, release and tremolo shape the
// sound.
Instrument pad() {
    return {{{1, 1, 0}, {2, 0.35, 0}, {3, 0.15, 0}, {4, 0.06, 0}}, 0.35, 0.9, 7, 0.04};
}
Instrument bass() { return {{{1, 1, 1.8}, {2, 0.35, 3}, {3, 0.1, 4}}, 0.008, 0.15}; }
Instrument brass() {
    return {{{1, 1, 0.6}, {2, 0.7, 0.9}, {3, 0.5, 1.2}, {4, 0.3, 1.6}, {5, 0.18, 2}, {6, 0.1, 2.5}}, 0.03, 0.25, 4,
            0.05};
}
Instrument flute() { return {{{1, 1, 0.2}, {2, 0.22, 0.4}, {3, 0.06, 0.6}}, 0.06, 0.2, 0, 0.06}; }
}  // namespace instruments

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz and 60 about 261.6 Hz.
// Fractions of a note work too.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// data_ is sized from frames_, so frames_ must stay declared before it in the class.
Mix::Mix(double seconds, int channels, bool wrap)
    : channels_(channels),
      wrap_(wrap),
      frames_(static_cast<std::size_t>(std::llround(seconds * kSampleRate))),
      data_(frames_ * channels, 0.0) {}

void Mix::addSample(std::size_t frame, double value, double pan) {
    // In a loop of 441000 frames, frame 441010 lands on frame 10; without wrapping it is dropped,
    // which cuts tails at the end of the buffer.
    if (wrap_) frame %= frames_;
    else if (frame >= frames_) return;
    if (channels_ == 1) {
        data_[frame] += value;
        return;
    }
    // Constant-power panning.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    data_[frame * 2] += value * std::cos(angle);
    data_[frame * 2 + 1] += value * std::sin(angle);
}

void Mix::note(const Instrument& instrument, double start, double length, double frequency, double gain, double pan) {
    const double rate = kSampleRate;
    // Six release times bring the envelope down to e^-6, about 0.25%, so stopping there makes no
    // audible click.
    const double tail = instrument.release * 6;
    const auto total = static_cast<std::size_t>((length + tail) * rate);
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate);
    // At least one frame, because the envelope divides by this count.
    const auto attack = std::max<std::size_t>(1, static_cast<std::size_t>(instrument.attack * rate));
    const auto hold = static_cast<std::size_t>(length * rate);
    const double releaseStep = std::exp(-1.0 / (instrument.release * rate));
    std::vector<double> out(total, 0.0);
    const int voices = instrument.detune > 0 ? 2 : 1;
    for (int voice = 0; voice < voices; ++voice) {
        // The second voice is higher by a ratio of 2^(cents/1200): 7 cents turn 440 Hz into about
        // 441.8 Hz, a slow beat.
        const double f = frequency * (voice ? std::pow(2.0, instrument.detune / 1200.0) : 1.0);
        for (const Partial& p : instrument.partials) {
            const double pf = f * p.ratio;
            // Partials above 18522 Hz are left out, which keeps clear of the 22050 Hz limit where
            // they would fold back as false lower tones.
            if (pf > rate * 0.42) continue;
            double x = 0, y = 1;  // phasor starting at sin = 0
            const double w = 2 * M_PI * pf / rate;
            const double c = std::cos(w), s = std::sin(w);
            const double decayStep = std::exp(-p.decay / rate);
            // Sharing the level between the voices keeps a detuned instrument about as loud as a
            // plain one.
            double level = p.level / voices;
            for (std::size_t i = 0; i < total; ++i) {
                out[i] += level * x;
                // Turns the pair by the angle w, so x follows sin and y follows cos. Both new
                // values need the old x and y, hence the temporaries.
                const double nx = x * c + y * s, ny = y * c - x * s;
                x = nx;
                y = ny;
                level *= decayStep;
                if (level < 1e-5) break;
            }
        }
    }
    double envelope = 1;
    for (std::size_t i = 0; i < total; ++i) {
        double e = i < attack ? static_cast<double>(i) / attack : 1.0;
        // The release multiplies the attack ramp instead of replacing it, so a note shorter than
        // its attack fades without a jump.
        if (i >= hold) envelope *= releaseStep;
        e *= envelope;
        if (instrument.tremolo > 0 && i > attack) e *= 1 + instrument.tremolo * std::sin(2 * M_PI * 5 * i / rate);
        addSample(first + i, out[i] * e * gain, pan);
    }
}

void Mix::sweep(double start, double length, double fromHz, double toHz, double gain, double decay, double pan) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    double phase = 0, level = gain;
    const double step = std::exp(-decay / kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / count;
        // Moves by equal ratios, not equal steps: from 200 to 50 Hz the midpoint is 100 Hz. Both
        // frequencies must be above zero.
        const double f = fromHz * std::pow(toHz / fromHz, t);
        // Adding up the phase keeps the sine continuous while the frequency changes.
        phase += 2 * M_PI * f / kSampleRate;
        // A 2 ms ramp, about 88 frames, avoids a click at the start.
        const double fadeIn = std::min(1.0, i / (0.002 * kSampleRate));
        addSample(first + i, std::sin(phase) * level * fadeIn, pan);
        level *= step;
    }
}

void Mix::noise(double start, double length, double gain, double decay, double brightness, std::uint32_t seed,
                double pan) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    std::uint32_t state = seed * 2654435761u + 1;
    double low = 0, level = gain;
    const double step = std::exp(-decay / kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits give a value from -1 up to just below 1; the low bits of such a
        // generator are the least random.
        const double white = static_cast<double>(state >> 8) / (1 << 24) * 2 - 1;
        low += (white - low) * (1 - brightness * 0.9);
        // Above 0.5 the smoothed signal is subtracted, which leaves the high frequencies.
        const double value = brightness > 0.5 ? white - low : low;
        addSample(first + i, value * level, pan);
        level *= step;
    }
}

void Mix::add(const Pcm& other, double start, double gain) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    for (std::size_t i = 0; i < other.frames(); ++i) {
        double v = 0;
        for (int ch = 0; ch < other.channels; ++ch) v += other.samples[i * other.channels + ch];
        // Channels are averaged, so a stereo source adds no extra loudness. Frames are taken one
        // for one, so the source must already be at kSampleRate.
        v /= other.channels;
        addSample(first + i, v * gain, 0);
    }
}

Pcm Mix::finish(double peak) const {
    // The tiny floor avoids dividing by zero, and a silent mix stays silent.
    double loudest = 1e-9;
    for (double v : data_) loudest = std::max(loudest, std::abs(v));
    Pcm pcm;
    pcm.channels = channels_;
    pcm.samples.resize(data_.size());
    const double scale = peak / loudest;
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const double v = data_[i] * scale;
        // The curve maps 1 to 1 and lifts quieter levels, so 0.5 comes out near 0.625.
        pcm.samples[i] = static_cast<float>(std::tanh(v * 1.1) / std::tanh(1.1));
    }
    return pcm;
}

}  // namespace assetgen::audio
