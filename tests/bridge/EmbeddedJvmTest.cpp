// The desktop's way to the Java side: the embedded JVM started with the
// business jar, the native entry points bound by registration, and sandbox
// results delivered on the next frame through the director's scheduler.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "Classes/bridge/BusinessBridge.h"
#include "Classes/bridge/BusinessNames.h"
#include "apps/findiff/JavaSide.h"
#include "engine/base/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/Director.h"
#include "tests/support/LogCapture.h"

namespace {

std::vector<std::string> captureLog(const std::function<void()>& run) {
    LogCapture log;
    run();
    return log.lines();
}

// One test, in order: a process has at most one JVM, so the failure path
// must come before the start.
TEST(EmbeddedJava, StartsOnceAndDeliversPurchasesOnTheNextFrame) {
    bool started = true;
    auto lines = captureLog([&] { started = startJavaSide("/nonexistent/findiff-business.jar"); });
    EXPECT_FALSE(started);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Java side: off (", 0), 0u) << lines[0];

    lines = captureLog([] { stopJavaSide("--no-java"); });
    EXPECT_EQ(lines, std::vector<std::string>{"Java side: off (--no-java); business calls do nothing"});

    // The VM sets the C library's locale from LANG (ctest sets a UTF-8 one);
    // the game's numbers and window titles need the host's locale kept.
    const std::string hostLocale = std::setlocale(LC_ALL, nullptr);
    lines = captureLog([&] { started = startJavaSide(builtBusinessJar()); });
    ASSERT_TRUE(started) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), hostLocale);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Java side: started with ", 0), 0u) << lines[0];

    std::vector<std::string> purchased;
    const char shop = 0;
    BBPurchaseProduct(&shop, [&](engine::Ref* object) {
        auto* text = dynamic_cast<engine::String*>(object);
        purchased.push_back(text ? text->str() : "");
    }, BBHandler(), "1500coins");
    EXPECT_TRUE(purchased.empty()) << "delivered inside the purchase call";

    lines = captureLog([] { engine::Director::shared().step(1.0f / 60); });
    EXPECT_EQ(purchased, std::vector<std::string>{"1500coins"});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Java Native ProductPurchased"), lines.end());

    engine::Director::shared().step(1.0f / 60);
    EXPECT_EQ(purchased.size(), 1u);
    engine::NotificationCenter::shared().removeAllObservers(&shop);
}

}  // namespace
