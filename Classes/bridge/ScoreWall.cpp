/*
 * Opens and consumes the offer wall through Java and tells the player about a reported reward. The
 * payload arrives as text, and leadingInteger extracts the amount for the message.
 */
#include "Classes/bridge/ScoreWall.h"



#include <cctype>
#include <climits>
#include <cstdio>

#include "Classes/bridge/BusinessJni.h"
#include "Classes/bridge/BusinessNames.h"
#include "addon/GameLanguage.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Value.h"
#include "engine/messagebox/MessageBox.h"

void ScoreWall::registerNotification() {
    engine::NotificationCenter::shared().addObserver(
        this, [this](engine::Ref* payload) { getMoneyFromWall(payload); }, kGetMoneyFromWall);
}

void ScoreWall::consume() { businessJavaConsumeScoreWall(); }

void ScoreWall::show(const char* text) { businessJavaShowScoreWall(text); }

void ScoreWall::getMoneyFromWall(engine::Ref* payload) {
    auto* text = dynamic_cast<engine::String*>(payload);
    // A payload that is not a string counts as 0, and the message is still shown.
    int amount = leadingInteger(text ? text->c_str() : nullptr);
    engine::messageBox(gameText("scoreWall.reward", amount), gameText("scoreWall.title"));
}

int ScoreWall::leadingInteger(const char* text) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        // Stopping here keeps the long long from overflowing however many digits follow. The limit
        // is one above INT_MAX so that "-2147483648" is read in full and gives INT_MIN exactly,
        // while "99999999999" stops at 9999999999 and becomes INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) break;  // clamped below
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

template class Singleton<ScoreWall>;
