// The season-file reader on any bytes, read the way the game reads a season:
// the file found through the resource search, each pair's entry looked up and
// its eight rectangles read. A rectangle read is four finite numbers with an
// area; anything else is none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "Classes/data/DataReader.h"
#include "engine/storage/FileUtils.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
std::filesystem::path seasonFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    std::filesystem::path folder = fuzz::scratchFolder("season");
    engine::FileUtils::shared().setSearchRoots({folder});
    seasonFile = folder / "resources1.plist";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(seasonFile, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    DataReader* reader = DataReader::sharedInstance();
    reader->loadFromFileOnSeason(1);
    engine::Dictionary* season = reader->heldDictionary();
    if (!season) return 0;
    int looked = 0;
    for (const auto& [key, value] : *season) {
        int levelKey = 0, variant = 0;
        if (std::sscanf(key.c_str(), "leftImage%d_%d", &levelKey, &variant) != 2) continue;
        if (++looked > 64) break;
        engine::Dictionary* entry = reader->getDiff(levelKey, variant);
        if (!entry) continue;
        FUZZ_CHECK(entry->string("Image") && entry->string("Image1"));
        for (int n = 0; n <= DataReader::kDiffsPerEntry + 1; ++n) {
            std::optional<engine::Rect> rect = DataReader::getDiffRectFrom(entry, n);
            if (!rect) continue;
            FUZZ_CHECK(std::isfinite(rect->origin.x) && std::isfinite(rect->origin.y));
            FUZZ_CHECK(std::isfinite(rect->size.width) && std::isfinite(rect->size.height));
            FUZZ_CHECK(rect->size.width > 0 && rect->size.height > 0);
        }
    }
    return 0;
}
