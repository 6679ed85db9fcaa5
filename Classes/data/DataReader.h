// The reader of the season files: which two pictures make up each pair of a
// season and where the pair's eight differences lie.
//
// A season file ("resources1.plist" ... "resources4.plist") maps
// "leftImage<levelKey>_<variant>" to an entry with the changed picture
// ("Image"), the base picture ("Image1") and eight rectangle texts
// ("different1" ... "different8"), each "x,y,width,height" in pixels from the
// picture's top-left corner at twice the displayed scale.
//
// Incomplete data is reported in the log and read as none (a null entry, an
// empty rectangle) so that callers skip it instead of showing garbage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "addon/Singleton.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

class DataReader : public engine::Ref, public Singleton<DataReader> {
public:
    static constexpr int kDiffsPerEntry = 8;

    // The one reader, created on first use; it lives until the process ends.
    using Singleton::sharedInstance;

    // Seasons 1 to 4 load their file; any other number leaves the held data as it was.
    void loadFromFileOnSeason(int season);
    // Reads a season file found through the resource search and holds it; a
    // file already held and unchanged on disk (same path, size and time) is
    // not read again. A missing or unreadable file is logged, returns false and
    // leaves the reader holding nothing, so no entry of another season is
    // mistaken for this one's.
    bool loadFromFile(const std::string& fileName);
    engine::Dictionary* heldDictionary() const { return seasonData_.get(); }

    // The entry of a pair, or nullptr (with a log line) when the held data has
    // no such entry or the entry lacks either picture name.
    engine::Dictionary* getDiff(int levelKey, int variant) const;
    // Difference n (1 to 8) of an entry, each number halved; none (with a log
    // line) when the key is missing or its text is not four numbers with a
    // positive width and height.
    static std::optional<engine::Rect> getDiffRectFrom(const engine::Dictionary* entry, int n);

private:
    friend class Singleton<DataReader>;
    DataReader() = default;
    struct FileStamp {
        std::string path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const std::string& path);

    engine::RefPtr<engine::Dictionary> seasonData_;
    FileStamp heldFile_;
};

extern template class Singleton<DataReader>;
