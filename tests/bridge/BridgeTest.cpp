// The business bridge without a Java VM: payload copying, the offer-wall
// amount, online parameters and the facade's failure paths.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/bridge/BusinessBridge.h"
#include "Classes/bridge/BusinessNames.h"
#include "Classes/bridge/BusinessNatives.h"
#include "Classes/bridge/Click.h"
#include "Classes/bridge/ScoreWall.h"
#include "engine/base/Log.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/core/Value.h"
#include "engine/core/Utf8.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"

namespace {

// Gives each test an observer that collects posted texts, and a log capture. Storage, notification
// centre and message queue are shared by the whole process, so leftovers of one test can reach the
// next unless they are cleared.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::shared().open(::testing::TempDir() + "bridge_tests_storage.xml");
        // The game's Chinese texts, from the source tree.
        engine::FileUtils::shared().setSearchRoots({FINDIFF_SOURCE_DIR "/assets"});
        // The handler captures this fixture and is registered under its address. TearDown must
        // remove it, since the centre outlives the fixture and would otherwise call into a dead
        // object.
        engine::NotificationCenter::shared().addObserver(
            this, [this](engine::Ref* object) {
                auto* text = dynamic_cast<engine::String*>(object);
                posted_.push_back(text ? text->str() : "<none>");
            },
            "BridgeTestProbe");
        // Drops boxes left by earlier tests; the offer-wall test counts on finding exactly one.
        engine::MessageBoxQueue::shared().clear();
    }
    void TearDown() override {
        engine::NotificationCenter::shared().removeAllObservers(this);
    }

    // The length is passed separately, so zero bytes inside the text reach the function instead of
    // ending it early.
    bool post(const std::string& bytes) {
        return postJavaPayload(bytes.data(), static_cast<long long>(bytes.size()), "probe line", "BridgeTestProbe");
    }

    LogCapture log_;
    std::vector<std::string> posted_;
};

TEST_F(BridgeTest, PayloadIsPostedAsTextWithItsLogLine) {
    EXPECT_TRUE(post("500coins"));
    EXPECT_EQ(log_.lines(), std::vector<std::string>{"probe line"});
    EXPECT_EQ(posted_, std::vector<std::string>{"500coins"});
}

// Three ways to have no payload: length zero, a null pointer with a positive length, and a
// negative length. In each the function must return false before it logs or posts.
TEST_F(BridgeTest, EmptyOrMissingPayloadPostsAndLogsNothing) {
    EXPECT_FALSE(post(""));
    EXPECT_FALSE(postJavaPayload(nullptr, 5, "probe line", "BridgeTestProbe"));
    EXPECT_FALSE(postJavaPayload("abc", -1, "probe line", "BridgeTestProbe"));
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_TRUE(posted_.empty());
}

// Each byte that cannot be decoded becomes its own U+FFFD (EF BF BD): the three bytes of a
// surrogate give three marks, the two of a cut-off sequence give two.
TEST_F(BridgeTest, PayloadTextIsRepairedAndEndsAtZero) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"key-\xC3\xA9t\xC3\xA9", "key-\xC3\xA9t\xC3\xA9"},        // valid UTF-8 unchanged
        {"\xFF\xFEkey", "\xEF\xBF\xBD\xEF\xBF\xBDkey"},              // stray bytes
        {"ab\xE6\x88", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},                // truncated sequence at the end
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},    // a surrogate
        {std::string("200\0coins", 9), "200"},                       // text ends at the first zero byte
    };
    for (const auto& [bytes, text] : cases) {
        // The fixture's list keeps growing through the test, so it is emptied to compare one
        // payload at a time.
        posted_.clear();
        ASSERT_TRUE(post(bytes));
        EXPECT_EQ(posted_, std::vector<std::string>{text}) << "payload " << testing::PrintToString(bytes);
    }
}

TEST_F(BridgeTest, VeryLongPayloadArrivesWhole) {
    // 8 << 20 is 8,388,608 bytes. A fixed buffer on the way would show as a shorter text.
    std::string bytes(8 << 20, '9');
    ASSERT_TRUE(post(bytes));
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].size(), bytes.size());
}

// Leading blanks and a sign are accepted and reading stops at the first other character, so "30
// gems" gives 30. No digits or a null pointer give 0, and numbers too large for int stop at its
// limits.
TEST(ScoreWallAmount, LeadingDecimalNumber) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"30", 30}, {"30 gems", 30}, {"  7", 7}, {"-4", -4}, {"+12", 12}, {"gems", 0}, {"", 0},
        {nullptr, 0}, {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    for (const auto& [text, amount] : cases) EXPECT_EQ(ScoreWall::leadingInteger(text), amount) << (text ? text : "null");
}

// The reward's amount appears in the box text, but the stored balance of 12 must stay as it was.
// ScoreWall has to exist before the post, as it is the one that listens for it.
TEST_F(BridgeTest, OfferWallRewardShowsItsBoxAndLeavesTheBalance) {
    engine::UserDefault::shared().setInteger("coinNumber", 12);
    BBConsumeScoreWall();  // makes ScoreWall
    ASSERT_TRUE(postJavaPayload("30", 2, "Java Native GetMoneyFromWall", kGetMoneyFromWall));
    ASSERT_EQ(engine::MessageBoxQueue::shared().pending().size(), 1u);
    EXPECT_EQ(engine::MessageBoxQueue::shared().front()->text, "奖励30个宝石");
    EXPECT_EQ(engine::MessageBoxQueue::shared().front()->title, "恭喜");
    EXPECT_EQ(engine::UserDefault::shared().getInteger("coinNumber"), 12);
}

// The key is the text before the first dash, and whatever follows has no influence:
// "ratio-0.5-extra" sets "ratio" to true. Keys that were not stored read as false, 0 or empty
// text.
TEST_F(BridgeTest, OnlineParameterMarksItsKeyTrue) {
    BBClickStart();  // makes Click; without a Java VM the call itself does nothing
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"adsOn-1", "adsOn"}, {"ratio-0.5-extra", "ratio"}, {"-empty", ""}, {"trailing-", "trailing"},
    };
    for (const auto& [payload, key] : stored) {
        // Storage keeps its values between tests, so a true left from earlier would hide a payload
        // that was not handled.
        engine::UserDefault::shared().remove(key);
        postJavaPayload(payload.data(), static_cast<long long>(payload.size()), "Java Native GetOnlineParam", kGetOnlineParam);
        EXPECT_TRUE(Click::shareInstance()->getOnlineBoolFlag(key.c_str())) << payload;
    }
    EXPECT_FALSE(Click::shareInstance()->getOnlineBoolFlag("neverSetKey"));
    EXPECT_EQ(Click::shareInstance()->getOnlineIntFlag("neverSetKey"), 0);
    EXPECT_EQ(BBGetOnlineString("neverSetKey"), "");
    EXPECT_EQ(BBGetOnlineString(nullptr), "");
}

// Two log lines are expected: the one passed to postJavaPayload, then the complaint about the
// missing dash. The capture is cleared after BBClickStart so that lines from that call do not
// count.
TEST_F(BridgeTest, OnlineParameterWithoutDashIsLoggedAndIgnored) {
    BBClickStart();
    engine::UserDefault::shared().remove("nodash");
    log_.clear();
    postJavaPayload("nodash", 6, "Java Native GetOnlineParam", kGetOnlineParam);
    EXPECT_FALSE(engine::UserDefault::shared().has("nodash"));
    ASSERT_EQ(log_.lines().size(), 2u);
    EXPECT_NE(log_.lines()[1].find("no \"-\""), std::string::npos);
}

TEST_F(BridgeTest, PurchaseRegistersOncePerTargetWithoutJava) {
    int successes = 0;
    auto& center = engine::NotificationCenter::shared();
    // The centre is shared by the process, so the test measures the increase and not an absolute
    // number.
    std::size_t before = center.observerCount(kProductPurchased);
    // The second purchase has the same target and must not add another handler; with two in place,
    // the single post below would count two successes.
    for (int i = 0; i < 2; ++i)
        BBPurchaseProduct(this, [&](engine::Ref*) { ++successes; }, [](engine::Ref*) {}, "500coins");
    EXPECT_EQ(center.observerCount(kProductPurchased), before + 1);
    EXPECT_TRUE(center.isObserving(this, kProductPurchaseFailed));
    center.post(kProductPurchased, engine::String::create("500coins"));
    EXPECT_EQ(successes, 1);
    center.removeAllObservers(this);  // the handlers hold this test's locals
}

// The first text mixes characters of one, three and four bytes. The last, F0 9F 92 8E, becomes the
// surrogate pair D83D DC8E in UTF-16 and must be joined again on the way back. A high surrogate
// with no partner turns into U+FFFD.
TEST(Utf16, RoundTripsAndRepairs) {
    EXPECT_EQ(engine::utf16ToUtf8(engine::utf8ToUtf16("a\xE5\xAE\x9D\xF0\x9F\x92\x8E")), "a\xE5\xAE\x9D\xF0\x9F\x92\x8E");
    EXPECT_EQ(engine::utf8ToUtf16("\xF0\x9F\x92\x8E"), std::u16string(u"\U0001F48E"));
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
