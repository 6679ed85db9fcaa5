// The bot's frame loop: what it looks at before each frame, when it acts, and
// the input it sends.
#include "apps/autoplay/Bot.h"

#include <chrono>

#include "Classes/probe/Probe.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/scene/Director.h"

namespace autoplay {

namespace {

constexpr unsigned kFramesPerSecond = 60;
constexpr unsigned kTapFrames = 2;            // down to up, as a script's tap
constexpr unsigned kSwipeFrames = 10;
constexpr unsigned kLongestOnOneScreen = 30 * kFramesPerSecond;   // a menu or result screen
constexpr unsigned kLongestLevel = 25 * 60 * kFramesPerSecond;    // Free's 999 s and the wrong taps that end it
constexpr unsigned kLongestSceneChange = 10 * kFramesPerSecond;

// Log lines that say something went wrong.
bool soundsLikeAnError(const std::string& line) {
    for (const char* word : {"cannot", "error", "failed", "is not a", ": no ", "missing"})
        if (line.find(word) != std::string::npos) return true;
    return false;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

using probe::screenName;

Bot::Bot(const AutoplayOptions& options, std::vector<Target> tour, std::uint64_t seed, std::FILE* out)
    : options_(options), tour_(std::move(tour)), seed_(seed), random_(seed ^ 0x5eedb07ULL), out_(out) {
    summary_.seed = seed;
    summary_.measured = options.measure;
    startSeconds_ = wallSeconds();
    previousLog_ = engine::setLogSink([this](const std::string& line) {
        if (previousLog_)
            previousLog_(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
        if (soundsLikeAnError(line)) loggedErrors_.push_back(line);
    });
}

Bot::~Bot() { engine::setLogSink(std::move(previousLog_)); }

bool Bot::frame(unsigned frame, std::vector<headless::InputEvent>& events) {
    frame_ = frame;
    if (done_ || stopped_ || engine::Director::shared().hasEnded()) return false;
    summary_.frames = frame;
    for (const std::string& line : loggedErrors_) problem("logged: " + line);
    loggedErrors_.clear();
    look();
    if (queue_.empty() && frame_ >= nextActionFrame_ && !done_ && !stopped_) act();
    emitDue(events);
    return !stopped_;
}

// Follows the screens as they come: a new play scene starts a level, a result
// screen ends it; and a screen that stays too long means one did not come.
void Bot::look() {
    engine::Node* screen = probe::screen();
    if (screen != screen_) {
        // The play scene left in the step after the bot's last look: a wrong tap
        // delivered before that step may have taken the last seconds.
        if (play_ && screen_ == play_ && lastTap_.kind == LastTap::Wrong && lastTap_.pair == pairSeen_)
            secondsSeen_ = lastTap_.expectedSeconds;
        lastTap_.kind = LastTap::None;
        screen_ = screen;
        screenSince_ = frame_;
        if (probe::screenKind(screen) == probe::Screen::Play) beginLevel(*screen);
    }
    const unsigned onScreen = frame_ - screenSince_;
    if (!screen) {
        if (onScreen > kLongestSceneChange) fatal("a scene change did not end within 10 s");
        return;
    }
    if (const play::Round* round = probe::round(*screen)) {
        watchPlay(*screen, *round);
        if (onScreen > kLongestLevel) fatal("the level went on for 25 minutes of play");
        return;
    }
    if (level_ && play_) finishLevel(*screen, screenName(*screen));
    if (onScreen > kLongestOnOneScreen && !engine::MessageBoxOverlay::shared().isShowing())
        fatal("the screen " + screenName(*screen) + " stayed 30 s: the screen the bot asked for did not come");
}

void Bot::act() {
    if (engine::MessageBoxOverlay::shared().isShowing()) {
        answerMessageBox();
        return;
    }
    if (!screen_) return;
    if (const play::Round* round = probe::round(*screen_)) {
        playTurn(*screen_, *round);
        return;
    }
    route(*screen_);
}

void Bot::emitDue(std::vector<headless::InputEvent>& events) {
    while (!queue_.empty() && queue_.front().frame <= frame_) {
        events.push_back(queue_.front());
        queue_.pop_front();
    }
}

void Bot::problem(const std::string& what) {
    if (level_)
        level_->problems.push_back(what);
    else
        summary_.problems.push_back(what);
}

void Bot::fatal(const std::string& what) {
    problem(what);
    if (level_ && play_) {  // the level never reached its end: report it as it stood
        commitPair();
        level_->result = "none";
        writeLevelLine(out_, *level_, options_.measure);
        summary_.failed += 1;
        level_.reset();
    }
    stopped_ = true;
}

bool Bot::noTargetLeft() const {
    return nextTarget_ >= tour_.size() || (options_.levels && summary_.levels >= options_.levels);
}

// ----- input

void Bot::tapAt(engine::Vec2 designPoint) {
    headless::InputEvent down;
    down.frame = frame_;
    down.kind = headless::InputKind::Down;
    down.windowPixels = engine::Director::shared().designToWindow(designPoint);
    headless::InputEvent up = down;
    up.frame = frame_ + kTapFrames;
    up.kind = headless::InputKind::Up;
    queue_.push_back(down);
    queue_.push_back(up);
}

void Bot::tapNode(const engine::Node& node) {
    const engine::Rect box = probe::worldBox(node);
    tapAt({box.midX(), box.midY()});
}

bool Bot::tapButton(const engine::Node& screen, const engine::Node* button, const std::string& what) {
    if (!button) {
        fatal(screenName(screen) + " has no " + what + " button");
        return false;
    }
    tapNode(*button);
    return true;
}

// A swipe along the bottom of the screen, where no card or button lies.
void Bot::swipe(bool towardsLaterPage) {
    const engine::Director& director = engine::Director::shared();
    const float width = director.winSize().width;
    const engine::Vec2 right{width - 15, 12}, left{15, 12};
    const engine::Vec2 from = towardsLaterPage ? right : left, to = towardsLaterPage ? left : right;
    tapAt(from);  // a down at `from`; its up is replaced by the moves and the up at `to`
    queue_.pop_back();
    const headless::InputEvent down = queue_.back();
    for (unsigned i = 1; i <= kSwipeFrames; ++i) {
        const float t = float(i) / kSwipeFrames;
        tapAt({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        queue_.pop_back();
        queue_.back().kind = headless::InputKind::Move;
        queue_.back().frame = down.frame + i;
    }
    tapAt(to);
    queue_.pop_back();
    queue_.back().kind = headless::InputKind::Up;
    queue_.back().frame = down.frame + kSwipeFrames + 1;
    waitFrames(45, 60);  // the page slides for half a second
}

void Bot::pressBack() {
    headless::InputEvent key;
    key.frame = frame_;
    key.kind = headless::InputKind::Key;
    key.key = engine::Key::Back;
    queue_.push_back(key);
}

void Bot::waitFrames(int least, int most) { nextActionFrame_ = frame_ + unsigned(between(least, most)); }

// ----- chance

double Bot::unit() { return double(random_() >> 11) * 0x1.0p-53; }

int Bot::between(int least, int most) { return least + int((random_() >> 33) % std::uint64_t(most - least + 1)); }

// ----- the end

int Bot::finish() {
    if (level_ && play_ && !stopped_) fatal("the run ended in the middle of a level");
    summary_.wallSeconds = wallSeconds() - startSeconds_;
    writeSummaryLine(out_, summary_);
    return summary_.failed == 0 && summary_.problems.empty() && !stopped_ ? 0 : 1;
}

}  // namespace autoplay
