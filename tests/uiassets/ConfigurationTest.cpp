// The screen descriptions: the file parses, names its first scene, and every
// screen holds the described nodes its code looks up by tag path, of the
// right kind; every point is written in one of the three point forms.
#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <string>
#include <vector>

#include "engine/plist/Plist.h"

namespace {

using engine::Dictionary;
using engine::String;

// A failed read is recorded by EXPECT, which does not stop the test, and a root that is no
// dictionary comes back as null. Callers therefore ASSERT on the result before using it.
engine::RefPtr<Dictionary> loadConfiguration() {
    auto result = engine::readPlistFile(FINDIFF_SOURCE_DIR "/assets/GameConfiguration.plist");
    EXPECT_TRUE(result) << result.error.describe();
    return engine::RefPtr<Dictionary>(dynamic_cast<Dictionary*>(result.root.get()));
}

std::string textOf(const Dictionary& d, const char* key, std::string fallback = {}) {
    const std::string* s = d.string(key);
    return s ? *s : fallback;
}

// The child descriptions "Node1", "Node2", … (a "-suffix" allowed), in number order.
std::vector<const Dictionary*> children(const Dictionary& description) {
    std::vector<const Dictionary*> list;
    // Counting ends at the first missing number: with Node1, Node2 and Node4 present, only the
    // first two are considered.
    for (int n = 1;; ++n) {
        const std::string wanted = "Node" + std::to_string(n);
        const Dictionary* child = nullptr;
        for (const auto& [key, value] : description) {
            // The whole part before the dash is compared, so "Node1-menu" matches Node1 but
            // "Node10" does not. Without a dash, find returns npos and substr keeps the entire
            // key.
            if (key.substr(0, key.find('-')) == wanted) child = dynamic_cast<const Dictionary*>(value.get());
        }
        if (!child) return list;
        // A child without InitOnLoad counts as loaded. One that is switched off is left out of the
        // list but still keeps the numbering going, so later siblings are found.
        if (textOf(*child, "InitOnLoad", "1") == "1") list.push_back(child);
    }
}

// Follows a tag path such as "4-1" through the described children.
const Dictionary* byTagPath(const Dictionary& screen, const std::string& path) {
    const Dictionary* at = &screen;
    std::size_t start = 0;
    // For "4-1" the first round takes tag "4" and moves start to 2; the second takes "1", with end
    // clamped to the length 3, and moves start to 4, which ends the loop.
    while (at && start <= path.size()) {
        const std::size_t end = std::min(path.find('-', start), path.size());
        const std::string tag = path.substr(start, end - start);
        const Dictionary* next = nullptr;
        // Because children() leaves out nodes that are switched off, such a node cannot be reached
        // by a path. If siblings share a tag, the last in number order wins.
        for (const Dictionary* child : children(*at))
            if (textOf(*child, "Tag") == tag) next = child;
        // A tag that matches no child makes this null, which ends the loop and is returned as "not
        // found".
        at = next;
        start = end + 1;
    }
    return at;
}

// One expected lookup: the screen's key in the root, the tag path below it, and the Instance value
// the node found there must have.
struct Described {
    const char* screen;
    const char* path;
    const char* kind;
};

const Described kRequired[] = {
    {"CoverLayer", "4", "Menu"},           {"CoverLayer", "4-1", "ImageItem"},   {"CoverLayer", "4-2", "ImageItem"},
    {"CoverLayer", "4-3", "ImageItem"},    {"CoverLayer", "4-4", "ImageItem"},   {"CoverLayer", "4-9997", "ToggleItem"},
    {"CoverLayer", "4-9996", "ToggleItem"}, {"MenuLayer", "4", "NumberLabel"},   {"MenuLayer", "5-1", "ImageItem"},
    {"MenuLayer", "5-2", "ImageItem"},     {"MenuLayer", "5-3", "ImageItem"},    {"MenuLayer", "5-4", "ImageItem"},
    {"MenuLayer", "5-5", "ImageItem"},     {"MenuLayer", "5-6", "ImageItem"},    {"ChooseSeason", "3-1", "ImageItem"},
    {"ChooseGuanka", "3-1", "ImageItem"},  {"LevelLayer", "5-1", "ImageItem"},   {"LevelLayer", "4", "NumberLabel"},
    {"ClassicClear", "4-1", "ImageItem"},  {"ClassicClear", "4-2", "ImageItem"}, {"ClassicClear", "4-3", "ImageItem"},
    {"ClassicClear", "6", "NumberLabel"},  {"ClassicClear", "7", "NumberLabel"}, {"ClassicClear", "8", "NumberLabel"},
    {"ClassicTimeOut", "4-1", "ImageItem"}, {"ClassicTimeOut", "4-2", "ImageItem"},
    {"UnlessTimeOut", "4-1", "ImageItem"}, {"UnlessTimeOut", "4-2", "ImageItem"},
    {"UnlessTimeOut", "6", "NumberLabel"}, {"UnlessTimeOut", "7", "NumberLabel"},
    {"VsTimeOut", "5-1", "ImageItem"},     {"VsTimeOut", "5-2", "ImageItem"},    {"VsTimeOut", "6", "NumberLabel"},
    {"VsTimeOut", "8", "NumberLabel"},     {"VsTimeOut", "3", "Sprite"},         {"VsTimeOut", "4", "Sprite"},
    {"VsTimeOut", "7", "Sprite"},          {"VsTimeOut", "9", "Sprite"},
};

TEST(Configuration, NamesTheTitleScreenFirstAndDescribesEveryScreen) {
    auto root = loadConfiguration();
    ASSERT_TRUE(root);
    EXPECT_EQ(textOf(*root, "FirstScene"), "CoverLayer");
    for (const char* screen : {"CoverLayer", "MenuLayer", "ChooseSeason", "ChooseGuanka", "LevelLayer", "ClassicClear",
                               "ClassicTimeOut", "UnlessTimeOut", "VsTimeOut"}) {
        EXPECT_NE(root->getAs<Dictionary>(screen), nullptr) << screen;
    }
}

TEST(Configuration, HoldsEveryNodeTheScreensLookUp) {
    auto root = loadConfiguration();
    ASSERT_TRUE(root);
    for (const auto& need : kRequired) {
        const Dictionary* screen = root->getAs<Dictionary>(need.screen);
        ASSERT_NE(screen, nullptr) << need.screen;
        const Dictionary* node = byTagPath(*screen, need.path);
        // A missing node ends the test here, before the dereference below; a wrong kind is only
        // recorded, so the remaining rows are still checked.
        ASSERT_NE(node, nullptr) << need.screen << " lacks " << need.path;
        // A node that names no Instance is taken as a Sprite, so the Sprite rows accept both
        // spellings.
        EXPECT_EQ(textOf(*node, "Instance", "Sprite"), need.kind) << need.screen << " " << need.path;
    }
}

// A malformed point silently reads as (0, 0), so every point must match its form.
void checkPoints(const Dictionary& d, const std::string& where, int& checked) {
    // The patterns must match the whole text and allow no spaces: "{50,-12.5}" passes, "{50,
    // -12.5}" does not. They are static so that the recursion does not compile them again for each
    // dictionary.
    static const std::regex percent(R"(\{-?[0-9.]+,-?[0-9.]+\})");
    static const std::regex absolute(R"(<-?[0-9.]+,-?[0-9.]+>)");
    static const std::regex reference(R"(-?[0-9.]+,-?[0-9.]+)");
    for (const auto& [key, value] : d) {
        if (const auto* child = dynamic_cast<const Dictionary*>(value.get())) {
            checkPoints(*child, where + "/" + key, checked);
            continue;
        }
        // Points are recognised by these key names alone; a point stored under another key goes
        // unchecked until its name is added here.
        if (key != "Position" && key != "AnchorPoint" && key != "Size") continue;
        // The cast is to a reference, so a value that is not a string throws and fails the test
        // instead of being skipped.
        const std::string& text = dynamic_cast<const String&>(*value).str();
        ++checked;
        // Anchors are held to one form: "<0.5,0.5>" passes, while "{50,50}" fails here though it
        // would do for a Position.
        if (key == "AnchorPoint") {
            EXPECT_TRUE(std::regex_match(text, absolute)) << where << " anchor " << text;
        } else {
            EXPECT_TRUE(std::regex_match(text, percent) || std::regex_match(text, absolute) ||
                        std::regex_match(text, reference))
                << where << " point " << text;
        }
    }
}

TEST(Configuration, WritesEveryPointInOneOfTheThreeForms) {
    auto root = loadConfiguration();
    ASSERT_TRUE(root);
    int checked = 0;
    checkPoints(*root, "", checked);
    // Without this, a description in which no point was found at all would pass.
    EXPECT_GT(checked, 0);
}

}  // namespace
