// The offer wall. Made, it observes "GetMoneyFromWall" and shows the reward
// the Java side reports; the coin balance is left to whoever observes too.
#pragma once

#include "Classes/bridge/BusinessSingleton.h"

class ScoreWall : public BusinessSingleton<ScoreWall> {
public:
    void registerNotification();
    void consume();
    void show(const char* text);
    // Shows "奖励%d个宝石" titled "恭喜" with the amount the payload starts with.
    void getMoneyFromWall(engine::Ref* payload);

    // The leading decimal number of `text` (after blanks and a sign), 0
    // without digits, clamped to the range of int.
    static int leadingInteger(const char* text);

private:
    friend class Singleton<ScoreWall>;
    ScoreWall() = default;
    bool init() { registerNotification(); return true; }
};

extern template class Singleton<ScoreWall>;
