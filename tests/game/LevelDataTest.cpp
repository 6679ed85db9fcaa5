// The season-file reader, its rectangles, and the text helpers behind them.
#include <cmath>

#include "Classes/data/DataReader.h"
#include "Classes/data/DiffDef.h"
#include "Classes/data/TextHelpers.h"
#include "tests/game/GameTestSupport.h"
#include "engine/storage/FileUtils.h"

using engine::Dictionary;
using engine::Rect;

namespace {

using Pieces = std::vector<std::string>;

// A separator closes the piece before it, and the text after the last separator counts only when
// it isn't empty. So "a,b," gives two pieces, "," gives one empty piece, and an empty text gives
// none.
TEST(Split, KeepsEmptyPiecesBetweenSeparatorsButNotAfterTheLast) {
    struct Case { const char* text; Pieces pieces; };
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {"", {}},
        {",a", {"", "a"}},
        {",", {""}},
        {"412,96,58,40", {"412", "96", "58", "40"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text, ','), c.pieces) << '"' << c.text << '"';
}

// The list starts non-empty, so a version that cleared it first would lose "kept".
TEST(Split, SecondFormAppendsToTheCallersList) {
    Pieces pieces{"kept"};
    Pieces& result = split("x,y", ',', pieces);
    // Comparing addresses shows that the returned reference is the caller's own list and not a
    // copy.
    EXPECT_EQ(&result, &pieces);
    EXPECT_EQ(pieces, (Pieces{"kept", "x", "y"}));
}

TEST(DoStrtod, ReadsTheLeadingDecimalOrZero) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"412", 412}, {" 8", 8}, {"\t 2.5 rest", 2.5}, {"-3.25", -3.25}, {"+7", 7}, {".5", 0.5}, {"1e2", 100},
        {"", 0},      {"  ", 0}, {"abc", 0},           {"inf", 0},       {"nan", 0}, {"-", 0},   {"0x10", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(do_strtod(c.text), c.value) << '"' << c.text << '"';
}

// The third argument changes meaning between the two forms: with three arguments it is found, with
// five it is foundOnRight and found comes last. The short form leaves both side flags false.
TEST(DiffDefTest, BothFormsSetTheFlagsInTheirOwnOrder) {
    Rect right(1, 2, 3, 4), left(5, 6, 7, 8);
    DiffDef* plain = DiffDef::defWithRect(right, left, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rightRect, right);
    EXPECT_EQ(plain->leftRect, left);
    EXPECT_TRUE(plain->found);
    EXPECT_FALSE(plain->foundOnRight);
    EXPECT_FALSE(plain->foundOnLeft);

    // The three flags aren't all equal, so a version that swapped foundOnRight with either of the
    // others would fail here.
    DiffDef* versus = DiffDef::defWithRect(right, left, /*foundOnRight=*/true, /*foundOnLeft=*/false, /*found=*/false);
    ASSERT_NE(versus, nullptr);
    EXPECT_TRUE(versus->foundOnRight);
    EXPECT_FALSE(versus->foundOnLeft);
    EXPECT_FALSE(versus->found);
    // Drained last, after the final read through plain and versus.
    engine::ReleasePool::shared().drain();
}

// An entry whose rectangle texts are given by the test.
engine::RefPtr<Dictionary> entryWith(const std::string& key, const std::string& text) {
    auto entry = engine::makeRef<Dictionary>();
    entry->set(key, engine::String::create(text));
    return entry;
}

// Each number is halved without rounding, so 11 becomes 5.5. A blank after a comma is skipped by
// the number reader, and pieces after the fourth are ignored.
TEST(DiffRect, HalvesTheFourNumbers) {
    struct Case { const char* text; Rect rect; };
    const Case cases[] = {
        {"10,20,30,40", {5, 10, 15, 20}},
        {"11,21,31,41", {5.5f, 10.5f, 15.5f, 20.5f}},
        {"8, 4, 2, 6", {4, 2, 1, 3}},
        {"412,96,58,40", {206, 48, 29, 20}},
        {"2,4,6,8,extra", {1, 2, 3, 4}},
        {"1.5,0,3,3", {0.75f, 0, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        // The temporary entry lives until the end of this statement, which is long enough because
        // the rectangle comes back by value.
        auto rect = DataReader::getDiffRectFrom(entryWith("different3", c.text).get(), 3);
        ASSERT_TRUE(rect.has_value()) << c.text;
        EXPECT_EQ(*rect, c.rect) << c.text;
    }
}

// Texts fail for having fewer than four pieces, or for a third or fourth number that isn't above 0
// and finite. Unreadable pieces count as 0, so "1,2,,4" and "1,2,nan,4" both fail on the third
// number. A 0 in the second place is fine, as "1.5,0,3,3" shows above.
TEST(DiffRect, IncompleteTextIsNoneWithALogLine) {
    const char* broken[] = {"1,2,3", "", "1,2,,4", "a,b,c,d", "10,20,0,40", "10,20,30,-4", "1,2,3,1e999", "1,2,nan,4"};
    for (const char* text : broken) {
        // A new capture for each text, so a line logged for an earlier one can't satisfy this
        // check.
        LogCapture log;
        EXPECT_FALSE(DataReader::getDiffRectFrom(entryWith("different1", text).get(), 1).has_value()) << text;
        EXPECT_TRUE(log.anyContains("\"different1\"")) << text;
    }
    LogCapture log;
    // The text itself is valid and stored under "different1", so asking for number 2 fails only on
    // the absent key.
    EXPECT_FALSE(DataReader::getDiffRectFrom(entryWith("different1", "2,2,2,2").get(), 2).has_value());
    EXPECT_TRUE(log.anyContains("no rectangle \"different2\""));
    // A null entry is accepted and gives no rectangle, so a failed getDiff can be passed straight
    // in.
    EXPECT_FALSE(DataReader::getDiffRectFrom(nullptr, 1).has_value());
}

// Season files written into a scratch folder that the resource search sees.
class SeasonFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratchDir();
        engine::FileUtils::shared().setSearchRoots({dir_});
    }
    // The search roots belong to the shared FileUtils and outlive the fixture, so they are reset
    // here or later tests would still search this folder.
    void TearDown() override { engine::FileUtils::shared().setSearchRoots({}); }

    // The entries go into the dict as raw text, so they must be complete key and value pairs.
    void writeSeason(int season, const std::string& entries) {
        writeFile(dir_ / ("resources" + std::to_string(season) + ".plist"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
                      "</dict></plist>\n");
    }
    // The changed picture goes under "Image", while "Image1" is the same for all entries because
    // getDiff refuses an entry without it.
    static std::string entry(const std::string& key, const std::string& changed, const std::string& body) {
        return "<key>" + key + "</key><dict><key>Image</key><string>" + changed +
               "</string><key>Image1</key><string>base.png</string>" + body + "</dict>";
    }
    // A null entry turns into "(none)", so a failed lookup shows up as an ordinary mismatch. A
    // non-null entry must have an "Image" text.
    static std::string imageOf(const Dictionary* entry) { return entry ? *entry->string("Image") : "(none)"; }

    std::filesystem::path dir_;
    // The reader is shared by all tests in the process and keeps its file between them, so each
    // test loads its own season before looking anything up.
    DataReader* reader_ = DataReader::sharedInstance();
};

TEST_F(SeasonFiles, EntriesByLevelKeyAndVariant) {
    writeSeason(1, entry("leftImage1_1", "1_1.png", "<key>different1</key><string>10,20,30,40</string>") +
                       entry("leftImage90_3", "90_3.png", ""));
    reader_->loadFromFileOnSeason(1);
    EXPECT_EQ(imageOf(reader_->getDiff(1, 1)), "1_1.png");
    EXPECT_EQ(imageOf(reader_->getDiff(90, 3)), "90_3.png");
    EXPECT_EQ(DataReader::getDiffRectFrom(reader_->getDiff(1, 1), 1), Rect(5, 10, 15, 20));

    LogCapture log;
    EXPECT_EQ(reader_->getDiff(1, 2), nullptr);
    EXPECT_TRUE(log.anyContains("no entry leftImage1_2"));
}

TEST_F(SeasonFiles, EntryWithoutAPictureNameIsNone) {
    // Two ways to be unusable: the first entry lacks "Image1", the second is a string where a
    // dictionary is expected.
    writeSeason(1, "<key>leftImage1_1</key><dict><key>Image</key><string>1_1.png</string></dict>"
                   "<key>leftImage1_2</key><string>not an entry</string>");
    reader_->loadFromFileOnSeason(1);
    LogCapture log;
    EXPECT_EQ(reader_->getDiff(1, 1), nullptr);
    EXPECT_TRUE(log.anyContains("leftImage1_1 has no picture name under \"Image1\""));
    EXPECT_EQ(reader_->getDiff(1, 2), nullptr);
}

TEST_F(SeasonFiles, SeasonOutsideOneToFourKeepsTheHeldFile) {
    writeSeason(2, entry("leftImage1_1", "season2.png", ""));
    // Season 1 exists too, so a version that fell back to it for a bad number would show
    // "season1.png".
    writeSeason(1, entry("leftImage1_1", "season1.png", ""));
    reader_->loadFromFileOnSeason(2);
    for (int season : {5, 0, -1}) reader_->loadFromFileOnSeason(season);
    EXPECT_EQ(imageOf(reader_->getDiff(1, 1)), "season2.png");
}

TEST_F(SeasonFiles, MissingOrBrokenFileHoldsNothing) {
    writeSeason(1, entry("leftImage1_1", "season1.png", ""));
    // Season 2 has no file at all, season 3 is cut off in the middle, and season 4 is well formed
    // but has an array at its root.
    writeFile(dir_ / "resources3.plist", "<plist><dict><key>leftImage1_1</key>");
    writeFile(dir_ / "resources4.plist", "<plist><array/></plist>");
    for (int season : {2, 3, 4}) {
        // Season 1 is loaded again in every round, so the null below proves that the failed load
        // dropped a held file.
        reader_->loadFromFileOnSeason(1);
        LogCapture log;
        reader_->loadFromFileOnSeason(season);
        EXPECT_EQ(reader_->heldDictionary(), nullptr) << season;
        EXPECT_TRUE(log.anyContains("resources" + std::to_string(season) + ".plist")) << season;
        EXPECT_EQ(reader_->getDiff(1, 1), nullptr) << season;
    }
}

// Loading the file held already reads it again only once it has changed.
TEST_F(SeasonFiles, AnUnchangedFileIsNotReadAgain) {
    writeSeason(1, entry("leftImage1_1", "first.png", ""));
    reader_->loadFromFileOnSeason(1);
    Dictionary* held = reader_->heldDictionary();
    reader_->loadFromFileOnSeason(1);
    // The same dictionary pointer means the second load kept the parsed file.
    EXPECT_EQ(reader_->heldDictionary(), held);

    // The new name is longer, so the file differs in size even if both writes get the same time
    // stamp.
    writeSeason(1, entry("leftImage1_1", "second, longer.png", ""));
    reader_->loadFromFileOnSeason(1);
    EXPECT_EQ(imageOf(reader_->getDiff(1, 1)), "second, longer.png");
    writeSeason(2, entry("leftImage1_1", "season2.png", ""));
    // Only one season is held at a time, so going back to season 1 has to read its file again.
    reader_->loadFromFileOnSeason(2);
    reader_->loadFromFileOnSeason(1);
    EXPECT_EQ(imageOf(reader_->getDiff(1, 1)), "second, longer.png");
}

// A season file made by the asset tool, when the build made one.
TEST(BuiltSeasonFile, EveryEntryHasTwoPicturesAndEightRectangles) {
    std::filesystem::path assets = FINDIFF_ASSETS_DIR;
    if (!std::filesystem::exists(assets / "resources1.plist"))
        GTEST_SKIP() << "no built season file in " << assets << " (build with FINDIFF_BUILD_ASSETS=ON)";
    engine::FileUtils::shared().setSearchRoots({assets});
    DataReader* reader = DataReader::sharedInstance();
    // The capture starts before the load, so the check for an empty log covers reading the file as
    // well as the 270 lookups.
    LogCapture log;
    reader->loadFromFileOnSeason(1);
    for (int levelKey = 1; levelKey <= 90; ++levelKey) {
        for (int variant = 1; variant <= 3; ++variant) {
            Dictionary* entry = reader->getDiff(levelKey, variant);
            ASSERT_NE(entry, nullptr) << levelKey << "_" << variant;
            for (int n = 1; n <= DataReader::kDiffsPerEntry; ++n)
                EXPECT_TRUE(DataReader::getDiffRectFrom(entry, n).has_value()) << levelKey << "_" << variant << " " << n;
        }
    }
    // The message after the check is evaluated only on failure, when there is at least one line
    // for front() to return.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    engine::FileUtils::shared().setSearchRoots({});
}

}  // namespace
