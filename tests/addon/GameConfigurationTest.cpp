// Typed getters and the three point forms of the game configuration.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/addon/AddonTestSupport.h"
#include "addon/GameConfiguration.h"
#include "addon/PointForms.h"
#include "engine/storage/FileUtils.h"

namespace {

using Config = GameConfiguration;

// Pins down how text in the configuration becomes booleans, numbers, strings, colours and points,
// and how loading a file succeeds or fails. Most tests hand a small described dictionary or a bare
// text straight to static getters. The point tests first set the window, since percent and
// reference points are scaled by it. The load test works on the shared configuration and files in
// a scratch folder, and needs one good load before the failing ones to show what is kept.
TEST(GameConfiguration, BooleansAreTrueOnlyForTheTextOne) {
    auto d = describe(
        "<key>t</key><true/><key>s1</key><string>1</string><key>i1</key><integer>1</integer>"
        "<key>f</key><false/><key>word</key><string>true</string><key>yes</key><string>YES</string>");
    EXPECT_TRUE(Config::boolForDictionary(d.get(), "t"));
    EXPECT_TRUE(Config::boolForDictionary(d.get(), "s1"));
    EXPECT_TRUE(Config::boolForDictionary(d.get(), "i1"));
    // The default of true is passed on purpose: a key that is present decides by its own value,
    // and the default counts only for an absent key.
    EXPECT_FALSE(Config::boolForDictionary(d.get(), "f", true));
    EXPECT_FALSE(Config::boolForDictionary(d.get(), "word", true));
    EXPECT_FALSE(Config::boolForDictionary(d.get(), "yes", true));
    EXPECT_TRUE(Config::boolForDictionary(d.get(), "absent", true));
    EXPECT_FALSE(Config::boolForDictionary(d.get(), "absent"));
}

TEST(GameConfiguration, NumbersReadAsTheCLibraryReadsThem) {
    struct Case { const char* text; int integer; float real; };
    // Reading stops at the first character that does not fit, so "1e2" is 1 as an integer but 100
    // as a float. The integer of "99999999999" is held at 2147483647, the largest 32-bit value.
    const Case cases[] = {
        {"12abc", 12, 12.0f}, {"abc", 0, 0.0f}, {"  -7", -7, -7.0f}, {"+3.75", 3, 3.75f},
        {"1e2", 1, 100.0f}, {"", 0, 0.0f}, {"99999999999", 2147483647, 99999999999.0f},
    };
    for (const Case& c : cases) {
        auto d = describe(std::string("<key>v</key><string>") + c.text + "</string>");
        // The default 42 is none of the expected results, which proves that unreadable text such
        // as "abc" gives 0 and not the default.
        EXPECT_EQ(Config::intForDictionary(d.get(), "v", 42), c.integer) << c.text;
        EXPECT_FLOAT_EQ(Config::floatForDictionary(d.get(), "v", 42), c.real) << c.text;
    }
    auto empty = describe("");
    EXPECT_EQ(Config::intForDictionary(empty.get(), "v", 42), 42);
    EXPECT_FLOAT_EQ(Config::floatForDictionary(empty.get(), "v", 4.5f), 4.5f);
    // A null dictionary is allowed and behaves like an absent key.
    EXPECT_EQ(Config::intForDictionary(nullptr, "v"), 0);
}

TEST(GameConfiguration, StringsAreCopiedOrShared) {
    auto d = describe("<key>s</key><string>text</string>");
    EXPECT_EQ(Config::stringForKey(d.get(), "s", "x"), "text");
    EXPECT_EQ(Config::stringForKey(d.get(), "absent", "x"), "x");
    // Without a default the getter returns the stored string object itself, so the pointers are
    // equal; with one it returns text.
    EXPECT_EQ(Config::stringForKey(d.get(), "s"), d->get("s"));
    EXPECT_EQ(Config::stringForKey(d.get(), "absent"), nullptr);
}

// 300 is 256 + 44, so 44 remains, and 256 leaves 0. Fractions are cut off (12.7 gives 12), -1
// gives 0 rather than 255, and channels left out are 0.
TEST(GameConfiguration, ColoursKeepTheLowestEightBitsOfEachChannel) {
    struct Case { const char* text; engine::Color4B color; };
    const Case cases[] = {
        {"255,128,0,255", {255, 128, 0, 255}},
        {"300,0,0,255", {44, 0, 0, 255}},
        {"256,0.9,12.7,1", {0, 0, 12, 1}},
        {"-1,0,0,0", {0, 0, 0, 0}},
        {"1,2", {1, 2, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Config::colorFromText(c.text), c.color) << c.text;
}

TEST(GameConfiguration, PointFormsInTheirOrder) {
    useWindow(480, 320);
    struct Case { const char* text; float x, y; };
    // Braces are percentages of the window: {50,50} of 480 x 320 is 240,160. Bare numbers are
    // points of a 1024 x 768 layout: 512 / 1024 * 480 is 240 and 384 / 768 * 320 is 160. Angle
    // brackets are taken as they stand. Text without exactly two numbers in a proper form gives
    // 0,0.
    const Case cases[] = {
        {"{100,100}", 480, 320}, {"{50,50}", 240, 160}, {"512,384", 240, 160}, {"<512,384>", 512, 384},
        {"{10,20}<1,2>", 48, 64},  // a brace selects the percent form
        {"{1,2,3}", 0, 0}, {"1,2,3", 0, 0}, {"{,5}", 0, 0}, {"{{1,2}}", 0, 0}, {"{}", 0, 0},
        {"<1,2", 0, 0}, {"", 0, 0}, {"5", 0, 0}, {"}1,2{", 0, 0},
    };
    for (const Case& c : cases) {
        engine::Vec2 point = Config::pointFromText(c.text);
        EXPECT_NEAR(point.x, c.x, 1e-3) << c.text;
        EXPECT_NEAR(point.y, c.y, 1e-3) << c.text;
    }
    EXPECT_EQ(Config::pointForDictionary(describe("").get(), "absent"), engine::Vec2{});
}

TEST(GameConfiguration, ReferenceLayoutTurnsWithTheWindow) {
    useWindow(320, 480);
    // In a window higher than wide the reference layout is 768 x 1024: 384 / 768 * 320 is 160 and
    // 512 / 1024 * 480 is 240.
    engine::Vec2 portrait = designPoint(384, 512);
    EXPECT_NEAR(portrait.x, 160, 1e-3);
    EXPECT_NEAR(portrait.y, 240, 1e-3);
    EXPECT_EQ(windowPercentPoint(25, 50), (engine::Vec2{80, 240}));
    EXPECT_EQ(sizePercentPoint({200, 40}, 50, 25), (engine::Vec2{100, 10}));
    EXPECT_EQ(longSide(), 480);
}

TEST(GameConfiguration, LoadReportsMissingAndBrokenFiles) {
    auto dir = scratchDir("configuration");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before load reads them. This one never closes its dictionary; the next is
    // well formed, but its root is an array.
    std::ofstream(dir / "broken.plist") << "<plist><dict><key>a</key></plist>";
    std::ofstream(dir / "array.plist") << "<plist><array/></plist>";
    std::ofstream(dir / "good.plist") << "<plist><dict><key>FirstScene</key><string>Layer-CoverLayer</string>"
                                         "<key>CoverLayer</key><dict/></dict></plist>";
    engine::FileUtils::shared().setSearchRoots({dir});

    GameConfiguration* config = GameConfiguration::sharedInstance();
    EXPECT_EQ(GameConfiguration::sharedInstance(), config);
    ASSERT_TRUE(config->load("good.plist"));
    LogCapture log;
    for (const char* name : {"missing.plist", "broken.plist", "array.plist"}) {
        EXPECT_FALSE(config->load(name)) << name;
        EXPECT_EQ(log.startingWith("GameConfiguration: ").size(), 1u) << name;
        // Clearing after each file keeps the expected count at one line per failed load.
        log.clear();
    }
    // A failed load keeps the configuration that was there.
    EXPECT_EQ(config->stringForKey("FirstScene", ""), "Layer-CoverLayer");
    EXPECT_NE(config->dictionaryForKey("CoverLayer"), nullptr);
    // The key exists but holds a string, so asking for a dictionary gives null.
    EXPECT_EQ(config->dictionaryForKey("FirstScene"), nullptr);
}

}  // namespace
