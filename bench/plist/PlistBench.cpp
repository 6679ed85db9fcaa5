// Reader speed on two shapes of file: a season's difference data (270
// entries of picture names and eight difference rectangles each), and a
// 10.5 MB list of sprite sheets and particle systems whose textures are
// embedded as base64, the largest kind of property list a game loads. When
// built with libplist, its plist_from_xml reads the same large file as the
// peer. Each reader is timed reading alone (the tree is freed outside the
// timing) and over the whole life of a tree: file read from disk, parsed,
// freed. Also the user storage on a 50 MB save: a flush and the first read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/plist/Plist.h"
#include "engine/storage/UserDefault.h"

#ifdef FINDIFF_BENCH_LIBPLIST
#include <plist/plist.h>
#endif

namespace {

// Leaves the plist element open: seasonDocument and sheetsAndParticlesDocument each start with
// this text and must end with the closing tag themselves.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Builds 9 stages x 30 levels = 270 entries as text. The content depends on nothing but the loop
// counters, so each run parses the same bytes and figures can be compared between runs.
std::string seasonDocument() {
    std::string text = std::string(kHeader) + "<dict>\n";
    // snprintf cuts a line that does not fit, which would lose closing tags and leave the document
    // malformed. Enlarge this buffer when lengthening a format below.
    char line[160];
    for (int stage = 1; stage <= 9; ++stage) {
        for (int level = 1; level <= 30; ++level) {
            std::snprintf(line, sizeof line, "\t<key>leftImage%d_%d</key>\n\t<dict>\n", stage, level);
            text += line;
            std::snprintf(line, sizeof line, "\t\t<key>Image</key>\n\t\t<string>imageResource/%d_%d.png</string>\n", stage, level);
            text += line;
            std::snprintf(line, sizeof line, "\t\t<key>Image1</key>\n\t\t<string>imageResource/%d_%d_1.png</string>\n", stage, level);
            text += line;
            for (int d = 1; d <= 8; ++d) {
                // The rectangle's origin varies with the entry while its size stays fixed: stage
                // 9, level 30, d = 8 gives {{350,249},{64,48}}.
                std::snprintf(line, sizeof line, "\t\t<key>different%d</key>\n\t\t<string>{{%d,%d},{64,48}}</string>\n", d,
                              40 * d + level, 30 * d + stage);
                text += line;
            }
            text += "\t</dict>\n";
        }
    }
    text += "</dict>\n</plist>\n";
    return text;
}

// Bytes that look like a compressed texture: no pattern a decoder could use.
std::string noiseBytes(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        // A linear congruential step; unsigned arithmetic wraps at 32 bits, so a seed gives the
        // same bytes on each run. Seed 0 is usable because of the added constant: the first state
        // is 1013904223.
        seed = seed * 1664525u + 1013904223u;
        // Takes the top byte of the state, since the low bits of such a generator repeat after
        // short periods. For seed 0 the first byte is 1013904223 >> 24 = 60.
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Base64 as tools write it: on one line (particle editors), or in lines of
// 76 digits indented by `indent` tabs (Python's plistlib).
std::string base64(const std::string& bytes, bool wrapped, int indent) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // 57 bytes make 19 groups of three, hence 76 digits. As 57 is a multiple of 3, the
        // stepping index meets each line start exactly. It also matches at 0, so wrapped data
        // begins on a line of its own.
        if (wrapped && i % 57 == 0) out += "\n" + std::string(static_cast<size_t>(indent), '\t');
        // Goes through unsigned char because a plain char may be signed: a byte of 0x80 or more
        // would then be extended with ones and spoil the digits above it.
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(group >> 18) & 63];
        out += digits[(group >> 12) & 63];
        // A short last group is padded. The 56000 bytes of a particle texture are 18666 groups of
        // three and 2 bytes over, so they end in three digits and one "=", 74668 characters
        // without the line breaks.
        out += i + 1 < bytes.size() ? digits[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    // The closing tag lands on its own line, one tab less deep than the digits. Wrapped output
    // therefore needs an indent of at least 1; with 0 the cast would turn -1 into a huge length.
    if (wrapped) out += "\n" + std::string(static_cast<size_t>(indent - 1), '\t');
    return out;
}

// Appends one sheet of 400 frames as an element of the open "sheets" array. Its many small nested
// dictionaries and short strings load the parser differently from the long base64 runs of
// appendParticles.
void appendSheet(std::string& text, int sheet) {
    char line[400];
    text += "\t\t<dict>\n\t\t\t<key>frames</key>\n\t\t\t<dict>\n";
    for (int frame = 0; frame < 400; ++frame) {
        // Lays frames on a grid of 20 columns with a step of 51. Widths run from 24 to 50 and
        // heights from 20 to 50, so neighbours never overlap. Frame 45 gets x = 5 * 51 = 255, y =
        // 2 * 51 = 102, w = 24 + 18 = 42, h = 20 + 14 = 34.
        int x = frame % 20 * 51, y = frame / 20 * 51, w = 24 + frame % 27, h = 20 + frame % 31;
        std::snprintf(line, sizeof line, "\t\t\t\t<key>sheet%d/sprite_%03d.png</key>\n\t\t\t\t<dict>\n", sheet, frame);
        text += line;
        std::snprintf(line, sizeof line, "\t\t\t\t\t<key>frame</key>\n\t\t\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n", x, y, w, h);
        text += line;
        // Offsets run from -2 to 2 and from -1 to 1, so negative numbers occur too; frame 45 gives
        // {-2,1}.
        std::snprintf(line, sizeof line, "\t\t\t\t\t<key>offset</key>\n\t\t\t\t\t<string>{%d,%d}</string>\n", frame % 5 - 2, 1 - frame % 3);
        text += line;
        text += frame % 7 ? "\t\t\t\t\t<key>rotated</key>\n\t\t\t\t\t<false/>\n" : "\t\t\t\t\t<key>rotated</key>\n\t\t\t\t\t<true/>\n";
        // The trimmed rectangle starts at most 3 across and 2 down, so it stays inside the source
        // size written next, which is 4 larger each way.
        std::snprintf(line, sizeof line, "\t\t\t\t\t<key>sourceColorRect</key>\n\t\t\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n", frame % 4,
                      frame % 3, w, h);
        text += line;
        std::snprintf(line, sizeof line, "\t\t\t\t\t<key>sourceSize</key>\n\t\t\t\t\t<string>{%d,%d}</string>\n\t\t\t\t</dict>\n", w + 4, h + 4);
        text += line;
    }
    std::snprintf(line, sizeof line,
                  "\t\t\t</dict>\n\t\t\t<key>metadata</key>\n\t\t\t<dict>\n\t\t\t\t<key>format</key>\n\t\t\t\t<integer>2</integer>\n"
                  "\t\t\t\t<key>textureFileName</key>\n\t\t\t\t<string>sheet%d.png</string>\n\t\t\t</dict>\n\t\t</dict>\n",
                  sheet);
    text += line;
}

// Appends one particle system: 32 reals, a few integers and strings, then the embedded texture.
// The textures give about 6.9 million base64 digits over the 92 systems, the larger part of the
// document.
void appendParticles(std::string& text, int system) {
    static const char* const kReals[] = {
        "angle", "angleVariance", "duration", "finishColorAlpha", "finishColorBlue", "finishColorGreen", "finishColorRed",
        "finishParticleSize", "finishParticleSizeVariance", "gravityx", "gravityy", "maxRadius", "minRadius",
        "particleLifespan", "particleLifespanVariance", "radialAccelVariance", "radialAcceleration", "rotatePerSecond",
        "rotationEnd", "rotationStart", "sourcePositionVariancex", "sourcePositionVariancey", "speed", "speedVariance",
        "startColorAlpha", "startColorBlue", "startColorGreen", "startColorRed", "startParticleSize",
        "startParticleSizeVariance", "tangentialAccelVariance", "tangentialAcceleration"};
    char line[400];
    text += "\t\t<dict>\n";
    int n = 0;
    for (const char* key : kReals) {
        // The fraction is zero-padded to three digits, so 74 is written as .074 and not .74. For
        // system 1 the third key, duration, becomes (7 + 2) % 300 = 9 and 2 * 37 = 74, hence
        // 9.074.
        std::snprintf(line, sizeof line, "\t\t\t<key>%s</key>\n\t\t\t<real>%d.%03d</real>\n", key, (system * 7 + n) % 300, n * 37 % 1000);
        text += line;
        ++n;
    }
    std::snprintf(line, sizeof line,
                  "\t\t\t<key>blendFuncDestination</key>\n\t\t\t<integer>771</integer>\n\t\t\t<key>emitterType</key>\n"
                  "\t\t\t<integer>%d</integer>\n\t\t\t<key>maxParticles</key>\n\t\t\t<integer>%d</integer>\n"
                  "\t\t\t<key>textureFileName</key>\n\t\t\t<string>particle%d.png</string>\n",
                  system % 2, 50 + system, system);
    text += line;
    // Odd systems get wrapped base64 and even ones a single line, so the 92 systems give 46 of
    // each form and a parse covers both.
    bool wrapped = system % 2 == 1;
    // The system number is the seed, so each texture differs from the others yet stays the same
    // from run to run.
    text += "\t\t\t<key>textureImageData</key>\n\t\t\t<data>" + base64(noiseBytes(56000, static_cast<uint32_t>(system)), wrapped, 3) +
            "</data>\n\t\t</dict>\n";
}

std::string sheetsAndParticlesDocument() {
    std::string text = std::string(kHeader) + "<dict>\n\t<key>sheets</key>\n\t<array>\n";
    for (int sheet = 0; sheet < 24; ++sheet) appendSheet(text, sheet);
    text += "\t</array>\n\t<key>particles</key>\n\t<array>\n";
    for (int system = 0; system < 92; ++system) appendParticles(text, system);
    text += "\t</array>\n</dict>\n</plist>\n";
    return text;
}

// Built on the first call and kept until exit, so callers may hold the reference. The benchmarks
// call this before their loops, which keeps the building out of the timing, and a filtered run
// that needs no large document never builds it.
const std::string& largeDocument() {
    static const std::string document = sheetsAndParticlesDocument();
    return document;
}

// The large document as a file, for the runs that include reading it.
const std::string& largeDocumentPath() {
    static const std::string path = [] {
        std::string name = "/tmp/plist_bench_sheets_" + std::to_string(largeDocument().size()) + ".plist";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a reader is given its name.
        std::ofstream(name, std::ios::binary) << largeDocument();
        return name;
    }();
    return path;
}

// Call this after the timing loop, when the iteration count is final. Ten passes over a 10.5 MB
// document count as 105 MB, from which the library derives bytes per second.
void countBytes(benchmark::State& state, const std::string& document) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
    state.counters["file_bytes"] = static_cast<double>(document.size());
}

void BM_ReadSeasonFile(benchmark::State& state) {
    const std::string document = seasonDocument();
    for (auto _ : state) {
        // The result leaves scope while the clock runs, so here releasing the tree is part of the
        // figure, unlike in BM_ReadLargeFile.
        engine::PlistResult result = engine::parsePlist(document, "resources1.plist");
        if (!result) state.SkipWithError(result.error.describe().c_str());
        benchmark::DoNotOptimize(result.root.get());
    }
    countBytes(state, document);
}
BENCHMARK(BM_ReadSeasonFile)->Unit(benchmark::kMicrosecond);

// What the large file costs to touch at all: one copy of it.
void BM_CopyLargeFile(benchmark::State& state) {
    const std::string& document = largeDocument();
    // Allocated and filled before the loop, so the cost of first touching the destination's pages
    // is not charged to the copy.
    std::string copy(document.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), document.data(), document.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as observed; without it the memcpy could be
        // dropped as having no effect.
        benchmark::ClobberMemory();
    }
    countBytes(state, document);
}
BENCHMARK(BM_CopyLargeFile)->Unit(benchmark::kMillisecond);

void BM_ReadLargeFile(benchmark::State& state) {
    const std::string& document = largeDocument();
    for (auto _ : state) {
        engine::PlistResult result = engine::parsePlist(document, "sheets.plist");
        if (!result) state.SkipWithError(result.error.describe().c_str());
        benchmark::DoNotOptimize(result.root.get());
        state.PauseTiming();
        // Drops the tree while the clock is stopped. Left to the end of the iteration, its release
        // would fall after ResumeTiming and be timed.
        result.root = nullptr;
        state.ResumeTiming();
    }
    countBytes(state, document);
}
BENCHMARK(BM_ReadLargeFile)->Unit(benchmark::kMillisecond);

void BM_ReadAndFreeLargeFileFromDisk(benchmark::State& state) {
    const std::string& path = largeDocumentPath();
    for (auto _ : state) {
        // The path is fetched before the loop, so writing the file is not timed. Repeated reads
        // may be served from the system's file cache rather than the device.
        engine::PlistResult result = engine::readPlistFile(path);
        if (!result) state.SkipWithError(result.error.describe().c_str());
        benchmark::DoNotOptimize(result.root.get());
    }
    countBytes(state, largeDocument());
}
BENCHMARK(BM_ReadAndFreeLargeFileFromDisk)->Unit(benchmark::kMillisecond);

#ifdef FINDIFF_BENCH_LIBPLIST
// As the engine's FileUtils reads a file: its size, then one read.
std::string readFile(const std::string& path) {
    // Opening at the end makes tellg give the size. The seek back to 0 is needed before reading,
    // or the read would start at the end and get nothing.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string contents(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    return contents;
}

void BM_LibplistReadLargeFile(benchmark::State& state) {
    const std::string& document = largeDocument();
    for (auto _ : state) {
        // Reset for each pass, so that the null check below reports this parse and not an earlier
        // one.
        plist_t root = nullptr;
        plist_from_xml(document.data(), static_cast<uint32_t>(document.size()), &root);
        if (!root) state.SkipWithError("libplist does not read the file");
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        plist_free(root);
        state.ResumeTiming();
    }
    countBytes(state, document);
}
BENCHMARK(BM_LibplistReadLargeFile)->Unit(benchmark::kMillisecond);

void BM_LibplistReadAndFreeLargeFileFromDisk(benchmark::State& state) {
    const std::string& path = largeDocumentPath();
    for (auto _ : state) {
        std::string document = readFile(path);
        plist_t root = nullptr;
        plist_from_xml(document.data(), static_cast<uint32_t>(document.size()), &root);
        if (!root) state.SkipWithError("libplist does not read the file");
        benchmark::DoNotOptimize(root);
        // Freed with the clock running, as the document string is too, to match what
        // BM_ReadAndFreeLargeFileFromDisk times.
        plist_free(root);
    }
    countBytes(state, largeDocument());
}
BENCHMARK(BM_LibplistReadAndFreeLargeFileFromDisk)->Unit(benchmark::kMillisecond);
#endif

void BM_WriteSeasonFile(benchmark::State& state) {
    // Parsed once outside the loop; each pass writes the same tree, so the last output's size
    // stands for them all in the byte count.
    engine::PlistResult read = engine::parsePlist(seasonDocument());
    size_t written = 0;
    for (auto _ : state) {
        std::string text = engine::writePlist(read.root.get());
        benchmark::DoNotOptimize(text.data());
        written = text.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}
BENCHMARK(BM_WriteSeasonFile)->Unit(benchmark::kMicrosecond);

// A 50 MB save (hand-made, or grown by a front end that stores much): the user
// storage rewrites the whole file on every flush, and the game flushes on most
// presses. Timed: one flush of the file with one value changed, and the first
// read of it at launch.
constexpr int kLargeSaveKeys = 500'000;  // about 100 bytes each on disk

// Creates the save once per process and hands the same path to both save benchmarks. The process
// id in the name keeps runs at the same time apart. Filling it leaves the shared UserDefault open
// on this file.
std::filesystem::path largeSavePath() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("findiff-bench-save-" + std::to_string(::getpid()) + ".xml");
        engine::UserDefault& storage = engine::UserDefault::shared();
        storage.open(file);
        for (int i = 0; i < kLargeSaveKeys; ++i)
            storage.setString("star_5_2_3_" + std::to_string(i), "a value of some fifty bytes, as text: " + std::to_string(i));
        // One flush after the loop: since a flush rewrites the whole file, flushing per key would
        // write it 500,000 times.
        storage.flush();
        static const std::string* const removeAtExit = new std::string(file.string());  // outlives the statics
        // atexit takes a plain function pointer, so the lambda cannot capture the path and reaches
        // it through a static instead.
        std::atexit([] { std::remove(removeAtExit->c_str()); });
        return file;
    }();
    return path;
}

void BM_FlushLargeSave(benchmark::State& state) {
    const std::filesystem::path file = largeSavePath();
    engine::UserDefault& storage = engine::UserDefault::shared();
    // The library may call this function several times with growing iteration counts, while the
    // save is filled just once, so each call reopens the file itself.
    storage.open(file);
    int coins = 0;
    for (auto _ : state) {
        // The count rises on each pass, so each flush has a changed value to store.
        storage.setInteger("coinNumber", ++coins);
        if (!storage.flush()) state.SkipWithError("the save does not write");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_FlushLargeSave)->Unit(benchmark::kMillisecond);

void BM_OpenLargeSave(benchmark::State& state) {
    // Fetched before the loop so that creating the save is not timed.
    const std::filesystem::path file = largeSavePath();
    engine::UserDefault& storage = engine::UserDefault::shared();
    for (auto _ : state) {
        storage.open(file);
        // The number is present if BM_FlushLargeSave ran earlier in this process. Its value does
        // not matter here, since the read serves to trigger the load that open alone leaves
        // undone.
        benchmark::DoNotOptimize(storage.getInteger("coinNumber"));  // the first read loads the file
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_OpenLargeSave)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace. The BENCHMARK lines above have
// registered their functions during static initialisation, before main runs them.
BENCHMARK_MAIN();
