// Reader speed on a file shaped like a season's difference data: 270
// entries of picture names and eight difference rectangles each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/plist/Plist.h"

namespace {

std::string seasonDocument() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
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

void BM_ReadSeasonFile(benchmark::State& state) {
    const std::string document = seasonDocument();
    for (auto _ : state) {
        engine::PlistResult result = engine::parsePlist(document, "resources1.plist");
        if (!result) state.SkipWithError(result.error.describe().c_str());
        benchmark::DoNotOptimize(result.root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
    state.SetItemsProcessed(state.iterations());  // files
    state.counters["file_bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_ReadSeasonFile)->Unit(benchmark::kMicrosecond);

void BM_WriteSeasonFile(benchmark::State& state) {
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

}  // namespace

BENCHMARK_MAIN();
