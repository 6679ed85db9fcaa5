// The game's language: which one a locale means, the order of the choices,
// the desktop's locale variables, using a language (its pictures first, its
// texts with the Chinese behind them, the test language), the stored choice,
// and the two text tables the game ships.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "Classes/rules/Modes.h"
#include "Classes/rules/ShopOffers.h"
#include "addon/GameLanguage.h"
#include "engine/core/PseudoText.h"
#include "engine/core/Utf8.h"
#include "engine/core/Value.h"
#include "engine/plist/Plist.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Tests how the game picks its language, switches to it and finds its texts and pictures, then
// checks the two shipped text tables against each other and against the source code. The choice
// tests call static functions on plain strings or on environment variables. The switching tests
// write small tables and pictures into a scratch folder that serves as the search root, then call
// use on the shared language object. As that object and the file lookup are shared by the whole
// process, the fixture resets them after each test. The shipped tables are read straight from the
// source tree instead, past the search roots.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The texts go into the XML unescaped, so an entry must not contain characters such as & or <.
std::string table(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::string out = "<plist version=\"1.0\"><dict>";
    for (const auto& [name, text] : entries) out += std::string("<key>") + name + "</key><string>" + text + "</string>";
    return out + "</dict></plist>";
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    // The old value is copied because the pointer from getenv may no longer be valid after setenv.
    // A null value means the variable is unset. The name is kept as a pointer and must outlive the
    // object, as the literals used here do.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedVariable() {
        // A variable that did not exist before is removed again, not left behind as an empty one.
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class GameLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratchDir("language");
        engine::FileUtils::shared().setSearchRoots({dir_});
    }
    void TearDown() override {
        // Switching back comes before the roots are emptied, because use reads its tables through
        // them.
        GameLanguage::sharedInstance()->use(GameLanguage::kChinese);
        engine::FileUtils::shared().setSearchRoots({});
        engine::FileUtils::shared().setLanguageDirectory("");
    }
    fs::path dir_;
};

}  // namespace

// The part before the first separator must be exactly "en" in either case, so "EN_au" and
// "en@euro" match while "e" and "ena" do not. An empty locale gives an empty answer, not Chinese,
// which leaves the decision open.
TEST(GameLanguageChoice, OnlyAnEnglishLocaleGivesEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "en"},    {"en_US.UTF-8", "en"}, {"en-GB", "en"},    {"EN_au", "en"}, {"en@euro", "en"},
        {"zh_CN", "zh"}, {"zh-Hant-TW", "zh"},  {"fr_FR.UTF-8", "zh"}, {"C", "zh"},  {"POSIX", "zh"},
        {"e", "zh"},     {"ena", "zh"},         {"", ""},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(GameLanguage::languageOfLocale(locale), language) << locale;
}

// The first source that is not empty decides: with "zh" for this run, a stored "en" and an English
// system still give "zh". The test language "qps" counts for this run alone; stored, it gives
// Chinese and does not fall through to the system's "en".
TEST(GameLanguageChoice, ThisRunThenTheStoredChoiceThenTheSystemThenChinese) {
    struct Case {
        const char *once, *stored, *system, *chosen;
    };
    const Case cases[] = {
        {"", "", "", "zh"},          {"", "", "en_US.UTF-8", "en"}, {"", "", "de_DE", "zh"},
        {"", "zh", "en_GB", "zh"},   {"", "en", "zh_CN", "en"},     {"zh", "en", "en_GB", "zh"},
        {"en", "zh", "zh_CN", "en"}, {"qps", "en", "", "qps"},      {"", "qps", "en", "zh"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameLanguage::choose(c.once, c.stored, c.system), c.chosen)
            << "once " << c.once << ", stored " << c.stored << ", system " << c.system;
}

TEST(GameLanguageChoice, TheDesktopLocaleIsLcAllThenLcMessagesThenLang) {
    struct Case {
        const char *all, *messages, *lang, *locale;
    };
    const Case cases[] = {
        {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "en_GB.UTF-8"},
        {nullptr, "en_US", "zh_CN", "en_US"},
        {"", "", "en_AU", "en_AU"},  // an empty variable counts as unset
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // The three objects end with each pass of the loop, so every case starts from the real
        // environment. A null in the table unsets its variable.
        ScopedVariable all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(GameLanguage::desktopLocale(), c.locale);
    }
}

TEST_F(GameLanguageTest, EnglishTakesItsPicturesFirstAndItsTextsWithTheChineseBehindThem) {
    write(dir_ / "texts/zh.plist", table({{"a", "甲"}, {"b", "乙"}}));
    write(dir_ / "texts/en.plist", table({{"a", "Ay"}}));
    write(dir_ / "lang/en/sign.png", "english");
    write(dir_ / "sign.png", "chinese");
    GameLanguage& language = *GameLanguage::sharedInstance();
    // Asks for the same file name each time, so a different result can come only from the language
    // in use. A missing file reads as empty text and fails the comparison.
    auto picture = [] { return engine::FileUtils::shared().readFile("sign.png").value_or(""); };

    // Chinese has not been used in this test yet, so using English must itself bring in the
    // Chinese texts that stand behind it.
    ASSERT_TRUE(language.use("en"));
    EXPECT_EQ(language.code(), "en");
    EXPECT_EQ(picture(), "english");
    EXPECT_EQ(language.text("a"), "Ay");
    EXPECT_EQ(language.text("b"), "乙");  // the English table lacks it
    // Tells a borrowed text from one of the language's own: text("b") has an answer, but it is the
    // Chinese one.
    EXPECT_FALSE(language.hasOwnText("b"));
    {
        // The capture lives in its own block so that it sees just this lookup. A name in neither
        // table comes back as its own text, with one log line that mentions it.
        LogCapture log;
        EXPECT_EQ(language.text("none"), "none");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("none"), std::string::npos);
    }

    ASSERT_TRUE(language.use("zh"));
    EXPECT_EQ(picture(), "chinese");
    EXPECT_EQ(language.text("a"), "甲");

    ASSERT_TRUE(language.use(GameLanguage::kPseudo));
    // The test language has no table here: its texts are made from the English ones by pseudoText.
    EXPECT_EQ(language.text("a"), engine::pseudoText("Ay"));
    EXPECT_EQ(engine::FileUtils::shared().languageDirectory(), "lang/qps");
}

TEST_F(GameLanguageTest, TheChineseTextsComeFromWhereThisLaunchLooks) {
    write(dir_ / "texts/zh.plist", table({{"a", "甲"}}));
    const fs::path later = scratchDir("later launch");
    write(later / "texts/zh.plist", table({{"a", "乙"}}));
    GameLanguage& language = *GameLanguage::sharedInstance();
    ASSERT_TRUE(language.use("zh"));
    // The second use of the same language must read the table again from the new root; texts kept
    // from the first call would still give "甲".
    engine::FileUtils::shared().setSearchRoots({later});
    ASSERT_TRUE(language.use("zh"));
    EXPECT_EQ(language.text("a"), "乙");
}

TEST_F(GameLanguageTest, AMissingTableLeavesTheChineseTexts) {
    write(dir_ / "texts/zh.plist", table({{"a", "甲"}}));
    write(dir_ / "texts/en.plist", "<plist><dict>");  // broken
    GameLanguage& language = *GameLanguage::sharedInstance();
    language.use("zh");
    LogCapture log;
    // The broken table makes use return false and leave a log line, while the Chinese texts loaded
    // just before remain in use.
    EXPECT_FALSE(language.use("en"));
    EXPECT_EQ(language.text("a"), "甲");
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(GameLanguageTest, TheStoredChoiceIsFlushedUnderItsOwnKey) {
    engine::UserDefault& storage = engine::UserDefault::shared();
    // The shared storage is pointed at a scratch file first, so the choice is written there.
    storage.open(dir_ / "UserDefault.xml");
    GameLanguage::storeChoice("en");
    // Reads the file itself instead of asking the storage, since a value held only in memory would
    // also satisfy getString.
    std::ifstream file(dir_ / "UserDefault.xml");
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_NE(saved.str().find("<key>language</key>"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("<string>en</string>"), std::string::npos) << saved.str();
    EXPECT_EQ(storage.getString(GameLanguage::kStoredChoiceKey), "en");
}

namespace {
engine::RefPtr<engine::Dictionary> shippedTable(const char* code) {
    return engine::readPlistDictionary(std::string(FINDIFF_SOURCE_DIR) + "/assets/texts/" + code + ".plist");
}

// Looks at UTF-16 units from 0x3000 to 0x9fff, which hold CJK punctuation, kana and the common
// ideographs ("甲" is 0x7532), and at the full-width forms such as "！" at 0xff01. Characters beyond
// 0xffff arrive as surrogate pairs, lie outside both ranges and are not noticed.
bool hasHan(const std::string& text) {
    for (char16_t unit : engine::utf8ToUtf16(text))
        if ((unit >= 0x3000 && unit <= 0x9fff) || (unit >= 0xff00 && unit <= 0xffef)) return true;
    return false;
}
}  // namespace

TEST(ShippedTexts, EveryChineseTextHasAnEnglishOneThatIsNotChinese) {
    auto chinese = shippedTable("zh"), english = shippedTable("en");
    ASSERT_TRUE(chinese && english);
    // Equal sizes together with the lookup of each Chinese name below mean that both tables hold
    // the same names, so English has no extra ones either.
    EXPECT_EQ(chinese->size(), english->size());
    for (const auto& [name, value] : *chinese) {
        const std::string* text = english->string(name);
        ASSERT_TRUE(text) << name << " has no English text";
        EXPECT_FALSE(text->empty()) << name;
        EXPECT_FALSE(hasHan(*text)) << name << ": " << *text;
    }
}

// The Chinese texts are the game's as it always showed them, byte for byte.
TEST(ShippedTexts, TheChineseTableHoldsTheGamesTextsByteForByte) {
    // A second copy of the shipped table: a text added, removed or changed there has to be changed
    // here as well.
    const std::pair<const char*, const char*> texts[] = {
        {"window.title", "Find the differences"},
        {"skills.messageTitle", "提示"},
        {"skills.atMaximum", "已经升到最高级别"},
        {"skills.notEnoughCoins", "亲，金币不够了哦"},
        {"skills.upgraded", "亲，升级成功了哦"},
        {"shop.messageTitle", "提示"},
        {"shop.notEnoughCoins", "亲，您的金币不够了哦！"},
        {"shop.exchanged.1001", "恭喜您成功兑换了5个加时器！"},
        {"shop.exchanged.1002", "恭喜您成功兑换了30个加时器！"},
        {"shop.exchanged.1003", "恭喜您成功兑换了5个放大镜！"},
        {"shop.exchanged.1004", "恭喜您成功兑换了30个放大镜！"},
        {"shop.purchaseSucceeded", "支付成功"},
        {"shop.purchaseSucceededTitle", "恭喜"},
        {"shop.purchaseFailed", "支付失败"},
        {"shop.purchaseFailedTitle", "抱歉"},
        {"unlock.messageTitle", "确认"},
        {"unlock.refused.2", "获得10颗星,挑战模式才能开启！"},
        {"unlock.refused.4", "获得30颗星,镜面模式才能开启！"},
        {"unlock.refused.1", "获得60颗星!休闲模式才能开启！"},
        {"unlock.opened.2", "恭喜您获得10颗星！挑战模式已经开启了有木有！"},
        {"unlock.opened.4", "恭喜您获得30颗星！镜面模式已经开启了有木有！"},
        {"unlock.opened.1", "恭喜您获得60颗星！休闲模式已经开启了有木有！"},
        {"scoreWall.reward", "奖励{}个宝石"},
        {"scoreWall.title", "恭喜"},
    };
    auto chinese = shippedTable("zh");
    ASSERT_TRUE(chinese);
    // The lookups below would not notice an extra entry in the shipped table; the equal count
    // does.
    EXPECT_EQ(chinese->size(), std::size(texts));
    for (const auto& [name, text] : texts) {
        const std::string* shipped = chinese->string(name);
        ASSERT_TRUE(shipped) << name;
        EXPECT_EQ(*shipped, text) << name;
    }
}

namespace {
// The names the game's code asks for: every gameText("...") literal, and the
// fixed part of every name it builds (gameText("unlock.refused." + ...)).
void namesTheCodeUses(std::set<std::string>& names, std::set<std::string>& prefixes) {
    // Group 1 is the literal and group 2 matches only when a plus sign follows. So
    // gameText("window.title") gives a full name and gameText("unlock.refused." + ...) a prefix.
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote. A name passed in a variable is not found.
    const std::regex call(R"re(gameText\("([^"]+)"(\s*\+)?)re");
    for (const char* folder : {"Classes", "addon", "apps", "jni"}) {
        // The iterator throws if one of the folders does not exist, so a renamed folder ends the
        // test with an error instead of being passed over.
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(FINDIFF_SOURCE_DIR) / folder)) {
            if (!entry.is_regular_file() || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h"))
                continue;
            std::ifstream in(entry.path());
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
                ((*it)[2].matched ? prefixes : names).insert((*it)[1]);
        }
    }
}
}  // namespace

// Every text a player can reach: the names the code asks for, and the names it
// builds from the rule tables (the guarded modes, the shop's exchanges), in both tables.
TEST(ShippedTexts, EveryNameTheCodeAsksForIsInBothTables) {
    std::set<std::string> names, prefixes;
    namesTheCodeUses(names, prefixes);
    // Guards against a scan that finds nothing, which would leave the loop at the end with too
    // little to check.
    EXPECT_TRUE(names.count("window.title")) << "the scan found no names";
    // The exact set is required: a new prefix in the code fails here until its names are also
    // built below.
    EXPECT_EQ(prefixes, (std::set<std::string>{"unlock.refused.", "unlock.opened.", "shop.exchanged."}));
    for (const rules::Mode& mode : rules::modes()) {
        // A mode that needs no stars is never locked, so no unlock texts are asked for.
        if (mode.unlock.stars == 0) continue;
        // Completes the prefix as the game does: mode number 2 gives "unlock.refused.2".
        names.insert("unlock.refused." + std::to_string(mode.number));
        names.insert("unlock.opened." + std::to_string(mode.number));
    }
    for (const rules::ToolExchange& exchange : rules::shopExchanges())
        names.insert("shop.exchanged." + std::to_string(exchange.tag));
    auto chinese = shippedTable("zh"), english = shippedTable("en");
    ASSERT_TRUE(chinese && english);
    for (const std::string& name : names) {
        EXPECT_TRUE(chinese->string(name)) << name << " has no Chinese text";
        EXPECT_TRUE(english->string(name)) << name << " has no English text";
    }
}
