// The autoplay bot: plays the game as a person would, through the same input
// path as a mouse (window pixels into the touch and key dispatchers). Before
// each frame it looks at the running screen through the game's probe
// (Classes/probe) and, after a human-like pause, taps: the described buttons through the
// menus, a live difference on a random side in play, now and then a wrong
// place or a tool, and the result screens' buttons towards the next level of
// its tour. It reports each level as a JSON line and checks it ended as the
// rules (Classes/rules) say; it holds no rule of its own.
//
//   autoplay::Bot bot(options, tour, seed, stdout);
//   runOptions.live = [&](unsigned frame, auto& events) { return bot.frame(frame, events); };
//   ... run the front end ...
//   return bot.finish();   // the summary line; 0 when every level ended as the rules say
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "apps/autoplay/AutoplayOptions.h"
#include "apps/autoplay/LevelReport.h"
#include "apps/autoplay/Tour.h"
#include "Classes/probe/Probe.h"
#include "apps/headless/Script.h"
#include "engine/base/Log.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace autoplay {

class Bot {
public:
    Bot(const AutoplayOptions& options, std::vector<Target> tour, std::uint64_t seed, std::FILE* out);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // The input for `frame` (headless::LiveInput); false when the run is over.
    bool frame(unsigned frame, std::vector<headless::InputEvent>& events);
    // Writes the summary line; 0 when every level ended as the rules say, else 1.
    int finish();

private:
    // ----- the frame loop (Bot.cpp)
    void look();
    void act();
    void emitDue(std::vector<headless::InputEvent>& events);
    void problem(const std::string& what);
    void fatal(const std::string& what);
    bool noTargetLeft() const;
    // ----- input
    void tapAt(engine::Vec2 designPoint);
    void tapNode(const engine::Node& node);
    bool tapButton(const engine::Node& screen, const engine::Node* button, const std::string& what);
    void swipe(bool towardsLaterPage);
    void pressBack();
    void waitFrames(int least, int most);
    // ----- menus and results (BotMenus.cpp)
    void answerMessageBox();
    void route(engine::Node& screen);
    void routeMenu(engine::Node& menu);
    void routePages(engine::Node& layer, int wantedPage);
    void routeLevelGrid(engine::Node& grid);
    void catchUpClassic(int season);
    void finishLevel(engine::Node& screen, const std::string& result);
    void checkResult(const std::string& result);
    void leaveResult(engine::Node& screen, const std::string& result);
    // ----- play (BotPlay.cpp)
    void beginLevel(engine::Node& play);
    void watchPlay(engine::Node& play, const play::Round& round);
    void commitPair();
    void checkLastTap(const engine::Node& play, const play::Round& round);
    void playTurn(engine::Node& play, const play::Round& round);
    void tapLiveDifference(engine::Node& play, const play::Round& round);
    void tapWrongPlace(engine::Node& play, const play::Round& round);
    bool useTool(engine::Node& play, const play::Round& round);
    // ----- chance
    double unit();
    int between(int least, int most);

    AutoplayOptions options_;
    std::vector<Target> tour_;
    std::size_t nextTarget_ = 0;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    std::FILE* out_;
    engine::LogSink previousLog_;
    std::vector<std::string> loggedErrors_;

    unsigned frame_ = 0;
    unsigned nextActionFrame_ = 0;
    std::deque<headless::InputEvent> queue_;
    engine::Node* screen_ = nullptr;  // what was running at the last look (compared, never used)
    unsigned screenSince_ = 0;
    bool done_ = false;
    bool stopped_ = false;  // a fatal problem ended the run early
    std::map<int, Target> nextClassic_;  // per season: the Classic level after the last one cleared
    GameMode refusedMode_ = GameModeClassic;
    bool modeAsked_ = false;
    std::map<std::string, int> losses_;  // lost tries per level, to stop retrying

    // The level being played or just ended.
    std::optional<LevelReport> level_;
    engine::Node* play_ = nullptr;  // compared, never used after it left
    bool measuredStart_ = false;
    int pairSeen_ = 0;
    int foundInPair_ = 0;
    bool pairAllFound_ = false;
    int pairsShown_ = 0;
    int secondsSeen_ = 0;
    int scoreSeen_ = 0;
    int coinsSeen_ = 0;
    struct LastTap {
        enum Kind { None, Find, Wrong } kind = None;
        std::size_t diff = 0;
        int pair = 0;
        int secondsBefore = 0;
        int expectedSeconds = 0;
    } lastTap_;

    RunSummary summary_;
    double startSeconds_ = 0;
};

}  // namespace autoplay
