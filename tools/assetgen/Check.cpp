// Validation of a built set: season files and pictures with their fairness,
// and every other file that the screen descriptions or the UI family name.
#include "tools/assetgen/Check.h"

#include "tools/assetgen/Driver.h"
#include "tools/assetgen/Job.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/PlistRead.h"
#include "tools/assetgen/levels/LevelJobs.h"
#include "tools/assetgen/levels/Scene.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>

namespace assetgen {
namespace {

// Key of one variant in the season file: level 12, variant 3 gives "leftImage12_3". Both numbers
// count from 1.
std::string entryName(int levelKey, int variant) {
    return "leftImage" + std::to_string(levelKey) + "_" + std::to_string(variant);
}

// The length test has to come first: for a text shorter than the suffix the subtraction would wrap
// around, and compare would throw for a start beyond the end. Case matters, so ".PNG" does not
// match ".png".
bool hasSuffix(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Returns fewer bytes than asked for when the file is shorter, and an empty string when it cannot
// be opened, because the string is cut to what the stream really delivered. Callers must therefore
// check the size before they index into it.
std::string readHead(const std::filesystem::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

// Checks that a non-picture file is what its extension says.
bool fileDecodes(const std::filesystem::path& file, std::string& error) {
    // The suffix picks the depth of the test: pictures are decoded and property lists parsed in
    // full, while sounds and fonts are judged by their first bytes. A name with another suffix
    // passes.
    const std::string name = file.string();
    if (hasSuffix(name, ".png")) {
        Picture picture;
        return loadPicture(file, picture, error);
    }
    if (hasSuffix(name, ".plist")) {
        std::string xml;
        PlistNode root;
        if (!readTextFile(file, xml) || !parsePlist(xml, root, error)) return error = "unreadable property list: " + error, false;
        return true;
    }
    // Twelve bytes reach exactly to the end of the longest signature tested, the WAVE header:
    // "RIFF" in bytes 0-3, a size in 4-7, "WAVE" in 8-11.
    const std::string head = readHead(file, 12);
    bool ok = true;
    // The size test guards compare(8, ...), which throws when the head is shorter than 8 bytes. An
    // MP3 may start with an ID3 tag or directly with a frame, whose first eleven bits are set:
    // 0xFF, then for example 0xFB, where 0xFB & 0xE0 is 0xE0. The casts to unsigned char are
    // needed because a signed char holding 0xFF would compare as -1.
    if (hasSuffix(name, ".wav")) ok = head.size() == 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
    else if (hasSuffix(name, ".mp3"))
        ok = head.compare(0, 3, "ID3") == 0 || (head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
                                                (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0);
    else if (hasSuffix(name, ".ttc") || hasSuffix(name, ".ttf"))
        ok = head.compare(0, 4, "ttcf") == 0 || head.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || head.compare(0, 4, "OTTO") == 0;
    if (!ok) error = "not a valid " + file.extension().string().substr(1) + " file";
    return ok;
}

// Checks single levels of one season. It holds references only, so the folder, the parsed root and
// the rules must outlive it. Since run() is const and collects into its own vector, checkSeason
// can call it for several levels at once on the same object.
struct LevelCheck {
    const std::filesystem::path& folder;
    int season;
    const PlistNode& root;
    const FairnessRules& rules;

    // Goes on after a problem wherever it can, so that one run lists as much as possible: a
    // variant that cannot be compared is skipped, and the next one is still checked.
    std::vector<std::string> run(int levelKey) const {
        std::vector<std::string> problems;
        const std::string where = seasonFileName(season) + " ";
        const std::string pictures = seasonPictureFolder(season);
        for (int variant = 1; variant <= kVariants; ++variant) {
            const std::string name = entryName(levelKey, variant);
            const PlistNode* entry = root.find(name);
            if (!entry || entry->type != PlistNode::Type::Dict) {
                problems.push_back(where + name + ": missing entry");
                continue;
            }
            // Looks up a string of this entry and records the problem itself when the key is
            // missing or has another type, so callers only test for null. The pointer leads into
            // the property list tree and stays valid as long as root does.
            auto text = [&](const std::string& key) -> const std::string* {
                const PlistNode* value = entry->find(key);
                if (!value || value->type != PlistNode::Type::String) {
                    problems.push_back(where + name + ": missing string \"" + key + "\"");
                    return nullptr;
                }
                return &value->text;
            };
            const std::string* changedName = text("Image");
            const std::string* baseName = text("Image1");
            std::vector<PixelRect> rects;
            // A missing or malformed rectangle is reported and left out, while the remaining ones
            // still go to the fairness check.
            for (int n = 1; n <= 8; ++n) {
                const std::string* rectText = text("different" + std::to_string(n));
                PixelRect rect;
                if (rectText && !parseRectText(*rectText, rect))
                    problems.push_back(where + name + ": different" + std::to_string(n) + " \"" + *rectText + "\" is not x,y,width,height");
                else if (rectText) rects.push_back(rect);
            }
            // Tested only after the rectangles, so an entry without picture names still gets its
            // rectangle problems listed.
            if (!changedName || !baseName) continue;
            Picture base, changed;
            std::string error;
            // The base picture is loaded first, and when that fails the changed one is not tried,
            // so error holds the message of the load that failed.
            if (!loadPicture(folder / (pictures + *baseName), base, error) ||
                !loadPicture(folder / (pictures + *changedName), changed, error)) {
                problems.push_back(where + name + ": " + error);
                continue;
            }
            // A wrong size is reported but does not stop the fairness check that follows.
            if (base.width != kPictureWidth || base.height != kPictureHeight)
                problems.push_back(where + name + ": " + *baseName + " is " + std::to_string(base.width) + "x" +
                                   std::to_string(base.height) + " pixels, not " + std::to_string(kPictureWidth) + "x" +
                                   std::to_string(kPictureHeight));
            for (const auto& problem : checkFairness(base, changed, rects, rules)) problems.push_back(where + name + ": " + problem);
        }
        return problems;
    }
};

// Frame names of every frames sheet in the folder; their pictures join the names to check.
std::set<std::string> sheetFrames(const std::filesystem::path& folder, std::set<std::string>& names) {
    std::set<std::string> frames;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& file : std::filesystem::directory_iterator(folder, ec)) {
        if (file.path().extension() != ".plist") continue;
        std::string xml, error;
        PlistNode root;
        // An unreadable list is passed over silently here; checkNamedFiles reports it if its name
        // is among those to check.
        if (!readTextFile(file.path(), xml) || !parsePlist(xml, root, error)) continue;
        const PlistNode* sheetFrames = root.find("frames");
        if (!sheetFrames || sheetFrames->type != PlistNode::Type::Dict) continue;
        for (const auto& entry : sheetFrames->entries) frames.insert(entry.first);
        const PlistNode* metadata = root.find("metadata");
        const PlistNode* texture = metadata ? metadata->find("textureFileName") : nullptr;
        // Without a texture name in the metadata, the picture is taken to be named like its list:
        // "uisheet.plist" leads to "uisheet.png".
        names.insert(texture ? texture->text : file.path().stem().string() + ".png");
    }
    return frames;
}

}  // namespace

// Asks stb_image for four channels whatever the file stores, so the loop below can step through
// four bytes a pixel. On failure the picture is left untouched and error tells a missing file from
// a broken one.
bool loadPicture(const std::filesystem::path& file, Picture& picture, std::string& error) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = std::filesystem::exists(file) ? "cannot decode " + file.string() + " (" + stbi_failure_reason() + ")"
                                              : "missing " + file.string();
        return false;
    }
    picture.width = width;
    picture.height = height;
    // The cast comes before the product, so the multiplication is done in size_t and not in int.
    picture.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const unsigned char* p = data + i * 4;
        // Packs the bytes R, G, B, A into one 0xAARRGGBB number: 0x10, 0x20, 0x30, 0xFF become
        // 0xFF102030. Without the uint32_t casts the bytes would be promoted to int, and an alpha
        // of 0x80 or more would not fit after the shift by 24.
        picture.pixels[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(data);
    return true;
}

// Walks the text with strtod, which skips blanks before a number and moves the cursor behind it.
// "10, 20,30,40" gives {10, 20, 30, 40}, while "10 ,20,30,40" fails because a blank stands where
// the comma must be. Fractions are cut off, so 12.9 becomes 12.
bool parseRectText(const std::string& text, PixelRect& rect) {
    int values[4];
    const char* cursor = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        const double value = std::strtod(cursor, &end);
        if (end == cursor) return false;
        values[i] = static_cast<int>(value);
        cursor = end;
        if (i < 3) {
            if (*cursor != ',') return false;
            ++cursor;
        }
    }
    rect = {values[0], values[1], values[2], values[3]};
    // Text after the fourth number, even a blank, makes the result false. The rectangle is already
    // filled by then, so callers must go by the return value.
    return *cursor == '\0';
}

// A season file that is missing, unparsable or not a dictionary ends the check with a single
// message, since each level lookup would fail for the same reason.
std::vector<std::string> checkSeason(const std::filesystem::path& folder, int season, unsigned threads,
                                     const FairnessRules& rules) {
    const std::string fileName = seasonFileName(season);
    std::string xml, error;
    PlistNode root;
    if (!readTextFile(folder / fileName, xml)) return {"missing " + fileName};
    if (!parsePlist(xml, root, error)) return {fileName + ": " + error};
    if (root.type != PlistNode::Type::Dict) return {fileName + ": the root is not a dictionary"};
    std::vector<std::string> problems;
    // Missing entries are also named one by one by LevelCheck, but surplus ones show up only in
    // this count.
    if (root.entries.size() != kLevelsPerSeason * kVariants)
        problems.push_back(fileName + ": " + std::to_string(root.entries.size()) + " entries instead of " +
                           std::to_string(kLevelsPerSeason * kVariants));
    const LevelCheck check{folder, season, root, rules};
    // One slot per level lets the threads write without a lock and keeps the problems in level
    // order, whichever level finishes first. The slots are read right after parallelFor, so it has
    // to return only when its calls are done.
    std::vector<std::vector<std::string>> perLevel(kLevelsPerSeason);
    parallelFor(kLevelsPerSeason, threads, [&](size_t i) { perLevel[i] = check.run(static_cast<int>(i) + 1); });
    for (auto& level : perLevel) problems.insert(problems.end(), level.begin(), level.end());
    return problems;
}

// Gathers names from the UI family, the screen descriptions and the frame sheets into one set,
// then checks each name once. The set also makes the report come out in sorted order.
std::vector<std::string> checkNamedFiles(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& name : requiredAssetFiles()) names.insert(name);
    std::vector<std::string> problems;
    std::string xml, error;
    PlistNode root;
    if (!readTextFile(folder / "GameConfiguration.plist", xml)) {
        names.insert("GameConfiguration.plist");   // reported with the other missing files
    } else if (!parsePlist(xml, root, error)) {
        problems.push_back("GameConfiguration.plist: " + error);
    } else {
        std::vector<std::string> strings;
        collectStrings(root, strings);
        // A string of the screen descriptions counts as a file name when it ends in one of these
        // suffixes. One containing '%' is left out, so a pattern such as "star%d.png" is not
        // looked for as a file.
        for (const auto& s : strings)
            for (const char* suffix : {".png", ".plist", ".wav", ".mp3", ".ttc"})
                if (hasSuffix(s, suffix) && s.find('%') == std::string::npos) names.insert(s);
    }
    // Has to run before the loop below, because it also adds the sheets' own pictures to names.
    const std::set<std::string> frames = sheetFrames(folder, names);
    for (const auto& name : names) {
        // A frame name needs no file of its own, but if a file with that name exists it is checked
        // like the others.
        if (frames.count(name) && !std::filesystem::exists(folder / name)) continue;   // a frame of a sheet
        if (!std::filesystem::is_regular_file(folder / name)) {
            problems.push_back("missing " + name);
            continue;
        }
        if (!fileDecodes(folder / name, error)) problems.push_back(name + ": " + error);
    }
    return problems;
}

// Stops at once when the folder does not exist, instead of listing each file as missing. The
// seasons run one after another; the threads share out the levels within a season.
std::vector<std::string> checkAssetSet(const std::filesystem::path& folder, unsigned threads,
                                       const FairnessRules& rules) {
    if (!std::filesystem::is_directory(folder)) return {folder.string() + " is not a folder"};
    std::vector<std::string> problems = checkNamedFiles(folder);
    for (int season = 1; season <= kSeasons; ++season) {
        auto more = checkSeason(folder, season, threads, rules);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

}  // namespace assetgen
