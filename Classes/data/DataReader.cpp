// Loading season files and reading their entries and rectangles.
#include "Classes/data/DataReader.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "Classes/data/TextHelpers.h"
#include "engine/base/Log.h"
#include "engine/core/Text.h"
#include "engine/plist/Plist.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

// The one instantiation that the extern template declaration in the header relies on; without it
// the program would not link.
template class Singleton<DataReader>;

namespace {

constexpr const char* kSeasonFiles[] = {"resources1.plist", "resources2.plist", "resources3.plist",
                                        "resources4.plist"};
constexpr int kRectNumbers = 4;

// Level key 3 and variant 1 give "leftImage3_1".
std::string entryKey(int levelKey, int variant) {
    return "leftImage" + std::to_string(levelKey) + "_" + std::to_string(variant);
}

}  // namespace

void DataReader::loadFromFileOnSeason(int season) {
    if (season < 1 || season > static_cast<int>(std::size(kSeasonFiles))) return;
    loadFromFile(kSeasonFiles[season - 1]);
}

// Uses the error code forms so that a file that cannot be examined gives no stamp instead of
// throwing.
std::optional<DataReader::FileStamp> DataReader::stampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp{path, std::filesystem::file_size(path, error), {}};
    if (error) return std::nullopt;
    stamp.written = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return stamp;
}

bool DataReader::loadFromFile(const std::string& fileName) {
    std::string path = FileUtils::shared().fullPath(fileName);
    // The stamp is taken before the file is read. If the file changes in between, the older stamp
    // is kept, the next comparison fails and the file is read again.
    const std::optional<FileStamp> stamp = path.empty() ? std::nullopt : stampOf(path);
    if (seasonData_ && stamp && *stamp == heldFile_) return true;
    // The old season is dropped before anything can fail, so both error returns below leave the
    // reader empty.
    seasonData_ = nullptr;
    heldFile_ = {};
    if (path.empty()) {
        log("DataReader: cannot find the season file %s", fileName.c_str());
        return false;
    }
    seasonData_ = readPlistDictionary(path);
    if (!seasonData_) {
        log("DataReader: %s is not a readable season file", path.c_str());
        return false;
    }
    // Without a stamp heldFile_ stays blank, and the next call reads the file again instead of
    // trusting what is held.
    if (stamp) heldFile_ = *stamp;
    return true;
}

// The returned entry belongs to the held dictionary. Loading a different file releases that
// dictionary, so do not keep the bare pointer across a load.
Dictionary* DataReader::getDiff(int levelKey, int variant) const {
    std::string key = entryKey(levelKey, variant);
    if (!seasonData_) {
        log("DataReader: no season file loaded; no entry %s", key.c_str());
        return nullptr;
    }
    auto* entry = seasonData_->getAs<Dictionary>(key);
    if (!entry) {
        log("DataReader: the season file has no entry %s", key.c_str());
        return nullptr;
    }
    // Both names are checked here, so a caller that gets an entry can rely on both being present.
    for (const char* picture : {"Image", "Image1"}) {
        if (!entry->string(picture)) {
            log("DataReader: entry %s has no picture name under \"%s\"", key.c_str(), picture);
            return nullptr;
        }
    }
    return entry;
}

// The number n is not range-checked: one outside the file's range simply finds no key. A null
// entry takes the same path.
std::optional<Rect> DataReader::getDiffRectFrom(const Dictionary* entry, int n) {
    std::string key = "different" + std::to_string(n);
    const std::string* text = entry ? entry->string(key) : nullptr;
    if (!text) {
        log("DataReader: the entry has no rectangle \"%s\"", key.c_str());
        return std::nullopt;
    }
    std::vector<std::string> pieces = split(*text, ',');
    float numbers[kRectNumbers];
    for (int i = 0; i < kRectNumbers; ++i) {
        std::optional<double> number = i < static_cast<int>(pieces.size()) ? engine::leadingDecimal(pieces[i]) : std::nullopt;
        // Halving turns file pixels into displayed points: "100,40,60,80" becomes 50, 20, 30, 40.
        // A missing or unreadable piece becomes NAN, so the one check below rejects it together
        // with values too large for a float. Pieces after the fourth are ignored.
        numbers[i] = number ? static_cast<float>(*number) / 2 : NAN;
        if (!std::isfinite(numbers[i])) {
            log("DataReader: rectangle \"%s\" = \"%s\" is not four numbers x,y,width,height", key.c_str(),
                text->c_str());
            return std::nullopt;
        }
    }
    Rect rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    // Only the size has to be positive; a negative x or y passes.
    if (!(rect.size.width > 0 && rect.size.height > 0)) {
        log("DataReader: rectangle \"%s\" = \"%s\" has no area", key.c_str(), text->c_str());
        return std::nullopt;
    }
    return rect;
}
