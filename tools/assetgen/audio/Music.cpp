// The looping music: the title theme and three play tracks, each about a
// minute and a half long. A piece is a row of sections of four or eight bars,
// and the sections differ in what a listener notices over a long level: their
// chord progression (some move to another key), their melody (each eight-bar
// phrase has its own, its bars 5 and 6 answering bars 1 and 2), their rhythm
// (the drum groove, the arpeggio's figure, the bass line) and their
// instruments. The title theme is slow and open, without drums; the play
// tracks are quicker and move on a groove. The buffer wraps, so the last notes
// ring on into the first bar and the loop has no seam; the last section ends
// on a chord that leads back to the first.
#include <algorithm>
#include <cmath>
#include <random>

#include "tools/assetgen/audio/Sounds.h"
#include "tools/assetgen/audio/Synth.h"

namespace assetgen::audio {

namespace {
using namespace instruments;

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

enum class Groove { None, Shaker, Light, Full, HalfTime };
enum class Figure { None, Rolling, Broken, OffBeats };
enum class BassLine { None, Roots, Walking, Held };

struct Section {
    std::vector<int> chords;   // scale degree of each bar's chord (0 = I), four or eight bars
    int transpose = 0;         // semitones from the piece's key
    unsigned melody = 0;       // the phrase's seed; 0 leaves the bars without a melody
    Instrument (*lead)() = nullptr;
    Instrument (*accompaniment)() = nullptr;
    Figure figure = Figure::Rolling;
    Groove groove = Groove::None;
    BassLine bass = BassLine::Roots;
    double pad = 0.09;         // level of the sustained chords
    int leadOctave = 1;        // octaves above the key
};

struct Piece {
    std::string file;
    double bpm;
    int key;   // MIDI note of the tonic near middle C
    std::vector<Section> sections;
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

// A phrase over the section's chords: an arch (rise, fall back, rise higher, settle), with bars 5 and 6
// answering bars 1 and 2 in an eight-bar phrase.
std::vector<Bar> makeMelody(const Section& section) {
    std::mt19937 rng(section.melody);
    const int contour[8] = {2, 4, 5, 3, 2, 4, 6, 1};
    const int lift = static_cast<int>(section.melody % 3) - 1;
    const int bars = static_cast<int>(section.chords.size());
    std::vector<Bar> phrase(static_cast<std::size_t>(bars));
    int step = 2;
    for (int b = 0; b < bars; ++b) {
        const int chord = section.chords[static_cast<std::size_t>(b)];
        if (bars == 8 && (b == 4 || b == 5)) {
            phrase[b] = phrase[b - 4];
            for (auto& n : phrase[b])
                if (n.startEighth % 4 == 0) n.step = nearestChordTone(n.step, chord);
            step = phrase[b].empty() ? step : phrase[b].back().step;
            continue;
        }
        const int shape = bars == 8 ? contour[b] : contour[b * 2 + 1];
        phrase[b] = makeBar(chord, shape + lift, step, rng, b == bars - 1);
    }
    return phrase;
}

// The chord's notes near `around`, as MIDI notes.
std::vector<int> chordNotes(int key, int chord, int around) {
    std::vector<int> notes;
    for (int k : {0, 2, 4}) {
        int n = key + semitones(chord + k);
        while (n < around - 6) n += 12;
        while (n > around + 6) n -= 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// One bar of drums from `t`; `last` adds a short fill leading into the next section.
void addDrumBar(Mix& mix, Groove groove, double t, double beat, bool last, std::uint32_t seed) {
    auto kick = [&](double at, double gain) { mix.sweep(at, 0.22, 120, 45, gain, 14); };
    auto snare = [&](double at, double gain) { mix.noise(at, 0.14, gain, 28, 0.45, seed++, -0.1); };
    auto hat = [&](double at, double gain) { mix.noise(at, 0.035, gain, 140, 0.95, seed++, 0.3); };
    switch (groove) {
        case Groove::None: return;
        case Groove::Shaker:
            for (int e = 0; e < 8; ++e) hat(t + e * beat / 2, e % 2 ? 0.02 : 0.012);
            return;
        case Groove::Light:
            for (int b = 0; b < 4; ++b) {
                if (b % 2 == 0) kick(t + b * beat, 0.45);
                else snare(t + b * beat, 0.05);
                hat(t + b * beat, 0.028);
                hat(t + b * beat + beat / 2, 0.04);
            }
            break;
        case Groove::Full:
            kick(t, 0.55), kick(t + 2 * beat, 0.5), kick(t + 2.5 * beat, 0.32);
            snare(t + beat, 0.1), snare(t + 3 * beat, 0.1);
            for (int s = 0; s < 8; ++s) hat(t + s * beat / 2, s % 2 ? 0.045 : 0.03);
            break;
        case Groove::HalfTime:
            kick(t, 0.5), kick(t + 1.5 * beat, 0.3);
            snare(t + 2 * beat, 0.11);
            for (int b = 0; b < 4; ++b) hat(t + b * beat, 0.035);
            break;
    }
    if (last)
        for (int s = 0; s < 4; ++s) snare(t + 3 * beat + s * beat / 4, 0.035 + 0.015 * s);
}

void addAccompaniment(Mix& mix, const Instrument& voice, Figure figure, const std::vector<int>& notes, double t,
                      double eighth) {
    static const int rolling[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    static const int broken[8] = {0, 2, 1, 2, 3, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
        if (figure == Figure::OffBeats) {
            if (e % 2 == 0) continue;
            for (int n : notes) mix.note(voice, t + e * eighth, eighth * 0.6, midiToHz(n), 0.055, 0.4);
            continue;
        }
        const int index = (figure == Figure::Rolling ? rolling : broken)[e];
        const int n = index == 3 ? notes[0] + 12 : notes[static_cast<std::size_t>(index)];
        mix.note(voice, t + e * eighth, eighth * 0.9, midiToHz(n), e % 2 ? 0.1 : 0.14, -0.4);
    }
}

void addBass(Mix& mix, const Instrument& voice, BassLine line, int root, double t, double beat, int bar) {
    switch (line) {
        case BassLine::None: return;
        case BassLine::Held: mix.note(voice, t, beat * 3.6, midiToHz(root), 0.3); return;
        case BassLine::Roots:
            mix.note(voice, t, beat * 1.6, midiToHz(root), 0.34);
            mix.note(voice, t + 2 * beat, beat * 1.6, midiToHz(root + (bar % 2 ? 7 : 12)), 0.26);
            return;
        case BassLine::Walking: {
            const int steps[4] = {0, 7, 12, 7};
            for (int b = 0; b < 4; ++b) mix.note(voice, t + b * beat, beat * 0.8, midiToHz(root + steps[b]), b ? 0.24 : 0.32);
            return;
        }
    }
}

void renderSection(Mix& mix, const Piece& piece, const Section& section, double start, std::uint32_t seed) {
    const double beat = 60.0 / piece.bpm, bar = 4 * beat, eighth = beat / 2;
    const int key = piece.key + section.transpose;
    const Instrument padVoice = pad(), bassVoice = bass();
    const Instrument accompaniment = section.accompaniment ? section.accompaniment() : pluck();
    const int bars = static_cast<int>(section.chords.size());
    for (int b = 0; b < bars; ++b) {
        const double t = start + b * bar;
        const int chord = section.chords[static_cast<std::size_t>(b)];
        if (section.pad > 0) {
            const auto padNotes = chordNotes(key, chord, piece.key + 4);
            for (std::size_t i = 0; i < padNotes.size(); ++i)
                mix.note(padVoice, t, bar * 0.92, midiToHz(padNotes[i]), section.pad, i % 2 ? 0.35 : -0.35);
        }
        int root = key + semitones(chord) - 24;
        while (root > piece.key - 13) root -= 12;
        addBass(mix, bassVoice, section.bass, root, t, beat, b);
        if (section.figure != Figure::None)
            addAccompaniment(mix, accompaniment, section.figure, chordNotes(key, chord, piece.key + 9), t, eighth);
        addDrumBar(mix, section.groove, t, beat, b == bars - 1, seed + static_cast<std::uint32_t>(b) * 64);
    }
    if (!section.melody || !section.lead) return;
    const Instrument lead = section.lead();
    const auto phrase = makeMelody(section);
    for (int b = 0; b < bars; ++b)
        for (const auto& n : phrase[static_cast<std::size_t>(b)]) {
            const double at = start + b * bar + n.startEighth * eighth;
            const double gain = n.startEighth % 4 == 0 ? 0.34 : 0.27;
            mix.note(lead, at, n.eighths * eighth * 0.9, midiToHz(key + 12 * section.leadOctave + semitones(n.step)), gain, 0.12);
        }
}

int barsOf(const Piece& piece) {
    int bars = 0;
    for (const auto& section : piece.sections) bars += static_cast<int>(section.chords.size());
    return bars;
}

Pcm render(const Piece& piece) {
    const double bar = 4 * 60.0 / piece.bpm;
    Mix mix(barsOf(piece) * bar, 2, true);
    double start = 0;
    std::uint32_t seed = 100;
    for (const auto& section : piece.sections) {
        renderSection(mix, piece, section, start, seed);
        start += static_cast<double>(section.chords.size()) * bar;
        seed += 4096;
    }
    return mix.finish(0.8);
}

// The title theme: slow and open, bells and a flute over long chords, no drums (a shaker at most); a part
// in the relative minor, a quiet interlude, and the theme's chords in the key a fourth up, whose last
// chord leads home.
Piece titleTheme() {
    const std::vector<int> theme{0, 5, 3, 4, 0, 5, 1, 4};
    return {"sound/cover.mp3", 88, 60,
            {
                {theme, 0, 11, bell, pluck, Figure::Rolling, Groove::None, BassLine::Held, 0.09, 1},
                {theme, 0, 12, flute, musicBox, Figure::Broken, Groove::None, BassLine::Roots, 0.08, 1},
                {{5, 3, 0, 4, 5, 3, 1, 4}, 0, 13, musicBox, pluck, Figure::Rolling, Groove::Shaker, BassLine::Roots, 0.1, 1},
                {{3, 4, 5, 4}, 0, 0, nullptr, bell, Figure::Broken, Groove::None, BassLine::Held, 0.12, 1},
                {{0, 3, 4, 0, 5, 3, 1, 4}, 5, 14, flute, bell, Figure::Rolling, Groove::Shaker, BassLine::Roots, 0.08, 1},
            }};
}

// The play tracks: a groove from the first bar, a second part with its own chords and lead, a breakdown
// without drums, the theme again with a fuller groove, and a bridge in half time in the key a fourth up,
// whose last chord leads home.
Piece playTrack(const std::string& file, double bpm, int key, std::vector<int> theme, std::vector<int> second,
                unsigned seed, Instrument (*lead)(), Instrument (*secondLead)(), Instrument (*accompaniment)()) {
    return {file, bpm, key,
            {
                {{theme[0], theme[1], theme[2], theme[3]}, 0, 0, nullptr, accompaniment, Figure::Rolling, Groove::Light,
                 BassLine::Roots, 0.07, 1},
                {theme, 0, seed, lead, accompaniment, Figure::Rolling, Groove::Light, BassLine::Roots, 0.08, 1},
                {second, 0, seed + 1, secondLead, pluck, Figure::OffBeats, Groove::Full, BassLine::Walking, 0.06, 1},
                {{5, 3, 1, 4}, 0, 0, nullptr, musicBox, Figure::Broken, Groove::None, BassLine::Held, 0.12, 1},
                {theme, 0, seed + 2, lead, accompaniment, Figure::Broken, Groove::Full, BassLine::Walking, 0.07, 1},
                {{3, 4, 0, 5, 3, 1, 4, 4}, 5, seed + 3, secondLead, marimba, Figure::Rolling, Groove::HalfTime,
                 BassLine::Roots, 0.09, 1},
            }};
}

// The quickest play track has four more bars, a tag on the full groove, to last as long as the others.
Piece quickTrack() {
    Piece piece = playTrack("sound/gamebg3.mp3", 116, 62, {5, 3, 0, 4, 5, 3, 0, 4}, {0, 5, 1, 4, 3, 5, 1, 4}, 41,
                            musicBox, marimba, marimba);
    piece.sections.push_back({{5, 3, 1, 4}, 0, 45, musicBox, pluck, Figure::OffBeats, Groove::Full, BassLine::Walking, 0.07, 1});
    return piece;
}

std::vector<Piece> pieces() {
    return {
        titleTheme(),
        playTrack("sound/gamebg1.mp3", 106, 65, {0, 3, 4, 0, 5, 3, 1, 4}, {5, 1, 4, 0, 5, 1, 3, 4}, 23, marimba, flute, pluck),
        playTrack("sound/gamebg2.mp3", 104, 55, {0, 4, 5, 3, 0, 4, 3, 4}, {3, 0, 4, 5, 3, 0, 1, 4}, 37, flute, bell, musicBox),
        quickTrack(),
    };
}
}  // namespace

std::vector<MusicSpec> musicPieces() {
    std::vector<MusicSpec> list;
    for (const auto& piece : pieces()) list.push_back({piece.file, [piece] { return render(piece); }});
    return list;
}

}  // namespace assetgen::audio
