// The looping music: the title theme and three play tracks. Each piece is
// eight bars over a chord progression: a soft pad, a bass on the roots, a
// plucked arpeggio, a melody made from the chords (chord tones on the strong
// beats, steps between them, bars 5 and 6 answering bars 1 and 2) and, in the
// play tracks, light drums. The buffer wraps, so the last notes ring on into
// the first bar and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <random>

#include "tools/assetgen/audio/Sounds.h"
#include "tools/assetgen/audio/Synth.h"

namespace assetgen::audio {

namespace {
using namespace instruments;

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kBars = 8;

struct Piece {
    std::string file;
    double bpm;
    int key;                  // MIDI note of the tonic near middle C
    int chords[kBars];        // scale degree of each bar's chord (0 = I)
    unsigned seed;
    Instrument (*lead)();
    Instrument (*arpeggio)();
    bool drums;
};

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A scale step (0 = tonic) as a semitone offset from the tonic.
int semitones(int step) { return 12 * floorDiv(step, 7) + kMajor[((step % 7) + 7) % 7]; }

bool isChordTone(int step, int chord) {
    const int d = (((step - chord) % 7) + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int nearestChordTone(int step, int chord) {
    for (int distance = 0; distance < 4; ++distance) {
        if (isChordTone(step - distance, chord)) return step - distance;
        if (isChordTone(step + distance, chord)) return step + distance;
    }
    return step;
}

struct MelodyNote {
    int startEighth;  // within the bar
    int eighths;
    int step;
};

using Bar = std::vector<MelodyNote>;

// One bar of melody: strong beats take a chord tone near the bar's contour
// target (which moves between the bar's halves), the notes between walk
// towards the next target by steps.
Bar makeBar(int chord, int target, int& step, std::mt19937& rng, bool closing) {
    static const std::vector<std::vector<int>> rhythms = {
        {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {4, 2, 2}, {2, 2, 4}, {1, 1, 2, 1, 1, 2}, {3, 1, 4}, {2, -2, 2, 2},
    };
    const std::vector<int>& rhythm = closing ? rhythms[4] : rhythms[rng() % rhythms.size()];
    const int shifts[] = {-2, -1, 1, 2};
    const int secondHalf = target + shifts[rng() % 4];
    Bar bar;
    int at = 0;
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        const int length = std::abs(rhythm[i]);
        const int goal = closing ? 1 : (at < 4 ? target : secondHalf);
        if (rhythm[i] > 0) {
            if (at % 4 == 0) step = nearestChordTone(goal + static_cast<int>(rng() % 3) - 1, chord);
            else if (step != goal) step += step < goal ? 1 : -1;
            else step += (rng() % 2) ? 1 : -1;
            step = std::clamp(step, -3, 9);
            if (closing && i + 1 == rhythm.size()) step = nearestChordTone(goal, chord);
            bar.push_back({at, length, step});
        }
        at += length;
    }
    return bar;
}

std::vector<Bar> makeMelody(const Piece& piece) {
    std::mt19937 rng(piece.seed);
    // An arch over the eight bars: rise, fall back, rise higher, settle.
    const int contour[kBars] = {2, 4, 5, 3, 2, 4, 6, 1};
    const int lift = static_cast<int>(piece.seed % 3) - 1;
    std::vector<Bar> bars(kBars);
    int step = 2;
    for (int b = 0; b < kBars; ++b) {
        if (b == 4 || b == 5) {
            // The answer: the opening bars again, fitted to this bar's chord.
            bars[b] = bars[b - 4];
            for (auto& n : bars[b])
                if (n.startEighth % 4 == 0) n.step = nearestChordTone(n.step, piece.chords[b]);
            step = bars[b].empty() ? step : bars[b].back().step;
            continue;
        }
        bars[b] = makeBar(piece.chords[b], contour[b] + lift, step, rng, b == kBars - 1);
    }
    return bars;
}

// The chord's notes near `around`, as MIDI notes.
std::vector<int> chordNotes(const Piece& piece, int chord, int around) {
    std::vector<int> notes;
    for (int k : {0, 2, 4}) {
        int n = piece.key + semitones(chord + k);
        while (n < around - 6) n += 12;
        while (n > around + 6) n -= 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

void addDrums(Mix& mix, double beat) {
    for (int b = 0; b < kBars * 4; ++b) {
        const double t = b * beat;
        if (b % 2 == 0) mix.sweep(t, 0.22, 120, 45, 0.5, 14);
        else mix.noise(t, 0.12, 0.07, 30, 0.4, 100 + b, -0.1);
        mix.noise(t, 0.03, 0.03, 140, 0.95, 200 + b, 0.3);
        mix.noise(t + beat / 2, 0.04, 0.045, 110, 0.95, 300 + b, 0.3);
    }
}

Pcm render(const Piece& piece) {
    const double beat = 60.0 / piece.bpm, bar = 4 * beat, eighth = beat / 2;
    Mix mix(kBars * bar, 2, true);
    const Instrument padVoice = pad(), bassVoice = bass(), arp = piece.arpeggio(), lead = piece.lead();
    for (int b = 0; b < kBars; ++b) {
        const double t = b * bar;
        const int chord = piece.chords[b];
        const auto padNotes = chordNotes(piece, chord, piece.key + 4);
        for (std::size_t i = 0; i < padNotes.size(); ++i)
            mix.note(padVoice, t, bar * 0.92, midiToHz(padNotes[i]), 0.09, i % 2 ? 0.35 : -0.35);
        int root = piece.key + semitones(chord) - 24;
        while (root > piece.key - 13) root -= 12;
        mix.note(bassVoice, t, beat * 1.6, midiToHz(root), 0.34);
        mix.note(bassVoice, t + 2 * beat, beat * 1.6, midiToHz(root + (b % 2 ? 7 : 12)), 0.26);
        const auto arpNotes = chordNotes(piece, chord, piece.key + 9);
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int n = pattern[e] == 3 ? arpNotes[0] + 12 : arpNotes[pattern[e]];
            mix.note(arp, t + e * eighth, eighth * 0.9, midiToHz(n), e % 2 ? 0.1 : 0.14, -0.4);
        }
    }
    const auto melody = makeMelody(piece);
    for (int b = 0; b < kBars; ++b) {
        for (const auto& n : melody[b]) {
            const double start = b * bar + n.startEighth * eighth;
            const double gain = n.startEighth % 4 == 0 ? 0.34 : 0.27;
            mix.note(lead, start, n.eighths * eighth * 0.9, midiToHz(piece.key + 12 + semitones(n.step)), gain, 0.12);
        }
    }
    if (piece.drums) addDrums(mix, beat);
    return mix.finish(0.8);
}

std::vector<Piece> pieces() {
    return {
        {"sound/cover.mp3", 92, 60, {0, 5, 3, 4, 0, 5, 1, 4}, 11, bell, pluck, false},
        {"sound/gamebg1.mp3", 108, 65, {0, 3, 4, 0, 5, 3, 1, 4}, 23, marimba, pluck, true},
        {"sound/gamebg2.mp3", 100, 55, {0, 4, 5, 3, 0, 4, 3, 4}, 37, flute, musicBox, true},
        {"sound/gamebg3.mp3", 116, 62, {5, 3, 0, 4, 5, 3, 0, 4}, 41, musicBox, marimba, true},
    };
}
}  // namespace

std::vector<MusicSpec> musicPieces() {
    std::vector<MusicSpec> list;
    for (const auto& piece : pieces()) list.push_back({piece.file, [piece] { return render(piece); }});
    return list;
}

}  // namespace assetgen::audio
