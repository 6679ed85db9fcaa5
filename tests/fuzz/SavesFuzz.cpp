// Saved progress edited by hand, through the real screens. The input is lines
// "name=value": "mode", "season", "stage" and "level" choose what is played,
// every other name is a key of the save and its value is stored as the text
// given. The game launches on that save, shows the mode menu and (for the
// modes with levels) the level grid, plays the level as the menus open it
// (every difference tapped, both tools, wrong taps where the mode never ends
// by finding), leaves it for its result screen, then makes every shop
// exchange, credits a coin pack and presses every skill upgrade. Besides the
// sanitizers it checks that a balance never wraps or shrinks through an award,
// that counts never wrap, that level 1 is always open, that the season total
// stays within what its stages can hold and that a level ends within its game time.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "Classes/bridge/BusinessNames.h"
#include "Classes/bridge/BusinessNatives.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/probe/Probe.h"
#include "Classes/progress/Progress.h"
#include "Classes/progress/ProgressKeys.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/ModeSettings.h"
#include "Classes/rules/Modes.h"
#include "Classes/rules/ShopOffers.h"
#include "Classes/rules/Skills.h"
#include "Classes/rules/Stars.h"
#include "Classes/shop/CoinPackLedger.h"
#include "Classes/shop/ShopLayer.h"
#include "Classes/skills/SkillLayer.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/storage/UserDefault.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/shop/FindTag.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

fs::path folder;
constexpr std::size_t kMostKeys = 48;
constexpr std::size_t kLongestValue = 64;
constexpr int kMostSeasonStars = 2 * rules::kStagesPerSeason * rules::kLevelsPerStage * rules::kMaxStarsPerLevel;

struct Choice {
    int mode = GameModeClassic, season = 1, stage = 1, level = 1;
    bool launchMarkGiven = false;
};

int numberIn(std::string_view text, int lowest, int highest) {
    long long n = 0;
    for (char c : text.substr(0, 9))
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return int(lowest + n % (highest - lowest + 1));
}

// Stores the input's keys as text in a fresh save and flushes it; what is to be played.
Choice writeSave(std::string_view input) {
    Choice choice;
    auto& storage = engine::UserDefault::shared();
    std::error_code ignored;
    fs::remove_all(folder / "data", ignored);
    fs::create_directories(folder / "data");
    storage.open(folder / "data" / "UserDefault.xml");
    std::size_t keys = 0;
    for (std::size_t start = 0; start < input.size() && keys < kMostKeys;) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        const std::string_view name = line.substr(0, equals), value = line.substr(equals + 1, kLongestValue);
        if (name == "mode") choice.mode = rules::modes()[std::size_t(numberIn(value, 0, 4))].number;
        else if (name == "season") choice.season = numberIn(value, 1, rules::kSeasonCount);
        else if (name == "stage") choice.stage = numberIn(value, 1, rules::kStagesPerSeason);
        else if (name == "level") choice.level = numberIn(value, 1, rules::kLevelsPerStage);
        else {
            storage.setString(std::string(name), std::string(value));
            choice.launchMarkGiven = choice.launchMarkGiven || name == ProgressKeys::kFirstEnterGame;
            ++keys;
        }
    }
    FUZZ_CHECK(storage.flush());
    return choice;
}

int storedInt(const char* key) { return engine::UserDefault::shared().getInteger(key); }

void press(engine::Node& panel, int tag) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(findTag(panel, tag))) {
        item->selected();
        item->unselected();
        item->activate();
    }
}

// The balance after an award: never below what it was, never wrapped.
void checkAward(int before, int after) {
    FUZZ_CHECK(after >= 0);
    FUZZ_CHECK(after >= before);
}

void visitMenus(GameHarness& game, const Choice& choice) {
    game.setSession({choice.mode, choice.season, choice.stage, choice.level});
    game.open("MenuLayer");
    if (engine::Node* menu = game.screen()) {
        const int stars = probe::seasonStars(*menu);
        FUZZ_CHECK(stars >= 0 && stars <= kMostSeasonStars);
    }
    if (rules::modeFor(choice.mode).wayIn != rules::WayIn::StageChooser) return;
    game.open("LevelLayer");
    if (engine::Node* grid = game.screen()) FUZZ_CHECK(probe::levelButton(*grid, 1).enabled);
}

void tapAt(GameHarness& game, engine::Node& play, engine::Vec2 layerPoint) {
    game.tap(game.windowPixelsOf(probe::toWorld(play, layerPoint)));
}

void tapButton(GameHarness& game, probe::Role role) {
    engine::Node* screen = game.screen();
    if (engine::Node* button = screen ? probe::button(*screen, role) : nullptr) game.tap(game.windowPixelsOf(*button));
}

// A point of the right picture on no difference, or none.
std::optional<engine::Vec2> missPoint(engine::Node& play) {
    const std::optional<engine::Rect> box = probe::playView(play).rightPicture;
    if (!box) return std::nullopt;
    const std::vector<probe::Difference> diffs = probe::differences(play);
    for (float reach = 0; reach < box->size.width / 2; reach += 8)
        for (engine::Vec2 step : {engine::Vec2{1, 0}, engine::Vec2{-1, 0}, engine::Vec2{0, 1}, engine::Vec2{0, -1}}) {
            const engine::Vec2 p{box->midX() + step.x * reach, box->midY() + step.y * reach};
            if (std::none_of(diffs.begin(), diffs.end(), [&](const probe::Difference& d) { return d.right.contains(p); }))
                return p;
        }
    return std::nullopt;
}

// Plays the level until it leaves play; false when it outlasts its game time.
bool playLevel(GameHarness& game, const Choice& choice) {
    game.openPlay<FindDiffGameHelper>({choice.mode, choice.season, choice.stage, choice.level});
    const rules::Mode& mode = rules::modeFor(choice.mode);
    const rules::ModeSettings settings = rules::modeSettings(GameMode(choice.mode), Progress::skillLevel(1));
    // Each pair at most its countdown with every bonus (230 s) and the add-time tool, plus "go" and the waits.
    const long long framesAllowed = (settings.picturesPerLevel + 1) * (std::max(settings.timeLimit, 230) + 30 + 4) * 60LL;
    const bool endsByFinding = mode.results.cleared != nullptr || settings.versus;
    int coins = Progress::coins();
    bool toolsUsed = false;
    long long frames = 0;
    while (frames < framesAllowed) {
        engine::Node* play = game.screen();
        const play::Round* round = play ? probe::round(*play) : nullptr;
        if (!round || round->ended()) return true;
        FUZZ_CHECK(round->remainingSeconds() >= 0);
        FUZZ_CHECK(round->magnifierCount() >= 0 && round->addTimeCount() >= 0);
        if (!probe::playView(*play).takesTaps) {
            game.step(6);
            frames += 6;
            continue;
        }
        if (!toolsUsed && round->lightsLit() > 0) {  // after a find, as a player would
            toolsUsed = true;
            tapButton(game, probe::Role::AddTime);
            tapButton(game, probe::Role::Magnifier);
            frames += 6;
        }
        const std::vector<probe::Difference> live = probe::liveDifferences(*play);
        if (!live.empty() && endsByFinding) {
            tapAt(game, *play, {live.front().right.midX(), live.front().right.midY()});
        } else if (const std::optional<engine::Vec2> miss = missPoint(*play); miss && !endsByFinding) {
            if (!live.empty() && round->lightsLit() == 0) tapAt(game, *play, {live.front().right.midX(), live.front().right.midY()});
            tapAt(game, *play, *miss);
        } else {
            game.step(6);
            frames += 3;
        }
        frames += 3;
        const int now = Progress::coins();
        checkAward(coins, now);
        coins = now;
    }
    return false;
}

// The level's result screen, one of its mode's, within a few seconds of the level's end.
void reachResult(GameHarness& game, const Choice& choice) {
    for (int frames = 0; frames < 600 && game.round(); frames += 6) game.step(6);
    game.settle();
    const rules::ModeResults& results = rules::modeFor(choice.mode).results;
    const std::string shown = game.screenClass();
    FUZZ_CHECK(shown == results.timedOut || (results.cleared && shown == results.cleared));
}

void visitShop() {
    CoinPackLedger::listen();
    auto shop = engine::RefPtr<ShopLayer>::adopt(new ShopLayer());
    for (const rules::ToolExchange& offer : rules::shopExchanges()) {
        const int count = Progress::toolCount(offer.tool), coins = Progress::coins();
        press(*shop, offer.tag);
        engine::UserDefault::shared().flush();
        const int after = Progress::toolCount(offer.tool);
        FUZZ_CHECK(after >= count);
        FUZZ_CHECK(Progress::coins() >= 0 && Progress::coins() <= coins);
    }
    const rules::CoinPack& pack = rules::coinPacks().back();
    const int coins = Progress::coins();
    postJavaPayload(pack.productId, static_cast<long long>(std::string_view(pack.productId).size()),
                    "Java Native ProductPurchased", kProductPurchased);
    checkAward(coins, Progress::coins());
    engine::MessageBoxQueue::shared().clear();
}

void visitSkills() {
    auto panel = engine::RefPtr<SkillLayer>::adopt(new SkillLayer());
    for (rules::SkillId skill : rules::kAllSkills) {
        const int coins = Progress::coins();
        press(*panel, rules::skillNumber(skill));
        const int level = Progress::skillLevel(rules::skillNumber(skill));
        FUZZ_CHECK(level >= 0 && level <= rules::kMaxSkillLevel);
        FUZZ_CHECK(Progress::coins() >= 0 && Progress::coins() <= coins);
    }
    engine::MessageBoxQueue::shared().clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    folder = fuzz::scratchFolder("saves");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Choice choice = writeSave(std::string_view(reinterpret_cast<const char*>(data), size));
    const int magnifiers = storedInt(ProgressKeys::kMagnifiers), addTimes = storedInt(ProgressKeys::kExtraTime);
    HarnessOptions options;
    options.dataFolder = folder / "data";
    GameHarness game(options);
    if (choice.launchMarkGiven) {  // the first-launch gifts never come again
        FUZZ_CHECK(storedInt(ProgressKeys::kMagnifiers) == magnifiers);
        FUZZ_CHECK(storedInt(ProgressKeys::kExtraTime) == addTimes);
    }
    visitMenus(game, choice);
    const int coinsBefore = Progress::coins();
    FUZZ_CHECK(playLevel(game, choice));
    reachResult(game, choice);
    checkAward(coinsBefore, Progress::coins());
    tapButton(game, probe::Role::ModeMenu);
    game.settle();
    visitShop();
    visitSkills();
    return 0;
}
