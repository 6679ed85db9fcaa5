// The probe: the running game seen from outside.
#include "Classes/probe/Probe.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "Classes/data/DiffDef.h"
#include "Classes/menus/ChooseGuanka.h"
#include "Classes/menus/ChooseSeason.h"
#include "Classes/menus/CoverLayer.h"
#include "Classes/menus/Level.h"
#include "Classes/menus/LevelLayer.h"
#include "Classes/menus/LevelPage.h"
#include "Classes/menus/MenuLayer.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/play/Pause.h"
#include "Classes/progress/Progress.h"
#include "Classes/results/ResultLayer.h"
#include "Classes/rules/Modes.h"
#include "Classes/session/SessionHelper.h"
#include "addon/NodeServices.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace probe {

namespace {

// Answers questions about the running game by finding out a screen's class with dynamic_cast and
// reading that object directly. A caller usually starts with screen(), passes the node to a query
// such as button() or differences(), and turns boxes or points into world points with worldBox()
// or toWorld(). Queries that need a certain screen class give null, 0 or an empty value on another
// one. The session and saved-value functions need no screen. Nothing is cached here, so node
// pointers should be fetched again after a scene change.
const FindDiffGameHelper* playLayer(const engine::Node& screen) { return dynamic_cast<const FindDiffGameHelper*>(&screen); }
FindDiffGameHelper* playLayer(engine::Node& screen) { return dynamic_cast<FindDiffGameHelper*>(&screen); }

// The menu item tagged `tag` anywhere below `node`.
engine::Node* itemTagged(engine::Node& node, int tag) {
    for (engine::Node* child : node.children()) {
        // Tag and type must both match, since a node that is no menu item may carry the same tag.
        // The search goes depth first, so an item deep in one child is found before a later
        // sibling.
        if (child->tag() == tag && dynamic_cast<engine::MenuItem*>(child)) return child;
        if (engine::Node* found = itemTagged(*child, tag)) return found;
    }
    return nullptr;
}

engine::Node* resultButton(const ResultLayer& result, Role role) {
    switch (role) {
    case Role::Retry: return result.retryButton();
    case Role::ModeMenu: return result.modeMenuButton();
    case Role::NextLevel: return result.nextLevelButton();
    default: return nullptr;
    }
}

engine::Node* playButton(FindDiffGameHelper& play, Role role) {
    switch (role) {
    case Role::Pause: return play.pauseButton;
    case Role::Magnifier: return play.tools.magnifierButton;
    case Role::AddTime: return play.tools.addTimeButton;
    // The continue button has no pointer of its own here, so it is looked up by tag below the
    // pause layer, which is null while no pause screen shows.
    case Role::Continue: return play.pauseLayer ? itemTagged(*play.pauseLayer, Pause::kContinueTag) : nullptr;
    default: return nullptr;
    }
}

std::optional<engine::Rect> boxOf(const engine::Sprite* picture) {
    if (!picture) return std::nullopt;
    return picture->boundingBox();
}

}  // namespace

// ----- the screen

engine::Node* screen() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.runningScene();
    // A waiting next scene already counts as a change, so callers do not get a node of a scene
    // about to be replaced.
    if (!scene || scene->isTransition() || director.nextScene()) return nullptr;
    return screenOf(*scene);
}

engine::Node* screenOf(const engine::Scene& scene) {
    if (engine::Node* described = scene.getChildByTag(1)) return described;
    return scene.children().empty() ? nullptr : scene.children().front();
}

std::string screenName(const engine::Node& screen) {
    int status = 0;
    // typeid on the reference gives the object's real class, but in mangled form: "10CoverLayer"
    // becomes "CoverLayer". __cxa_demangle allocates its result with malloc, so it is copied into
    // the string and then freed. On failure the mangled name is returned, and freeing null does
    // nothing.
    char* name = abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(screen).name();
    std::free(name);
    return result;
}

Screen screenKind(const engine::Node* screen) {
    if (!screen) return Screen::None;
    // The first match decides, and a subclass counts as its base class. A new screen class needs a
    // test here, or it is reported as Other.
    if (dynamic_cast<const CoverLayer*>(screen)) return Screen::Cover;
    if (dynamic_cast<const ChooseSeason*>(screen)) return Screen::Seasons;
    if (dynamic_cast<const MenuLayer*>(screen)) return Screen::ModeMenu;
    if (dynamic_cast<const ChooseGuanka*>(screen)) return Screen::Stages;
    if (dynamic_cast<const LevelLayer*>(screen)) return Screen::LevelGrid;
    if (dynamic_cast<const FindDiffGameHelper*>(screen)) return Screen::Play;
    if (dynamic_cast<const ResultLayer*>(screen)) return Screen::Result;
    return Screen::Other;
}

int currentPage(engine::Node& screen) {
    // Asks for the shared paging base, so the separate paged screens need not be listed.
    auto* paged = dynamic_cast<PagedLayer*>(&screen);
    return paged ? paged->currentPage() : 0;
}

int seasonStars(const engine::Node& screen) {
    const auto* menu = dynamic_cast<const MenuLayer*>(&screen);
    return menu ? menu->seasonStars() : 0;
}

// ----- buttons and nodes

engine::Node* button(engine::Node& screen, Role role) {
    // The play scene settles the answer by itself: a role it does not have, such as Retry, gives
    // null without trying the other classes.
    if (FindDiffGameHelper* play = playLayer(screen)) return playButton(*play, role);
    if (const auto* result = dynamic_cast<const ResultLayer*>(&screen)) return resultButton(*result, role);
    if (const auto* cover = dynamic_cast<const CoverLayer*>(&screen); cover && role == Role::Start)
        return cover->startButton();
    return nullptr;
}

engine::Node* modeButton(engine::Node& screen, GameMode mode) {
    const rules::Mode* row = rules::findMode(mode);
    // The class is checked first because the row's tag path has meaning only in the mode menu; on
    // another screen the same tags could lead to an unrelated node.
    return row && dynamic_cast<MenuLayer*>(&screen) ? nodeAt(screen, row->menuButton) : nullptr;
}

engine::Node* nodeAt(const engine::Node& screen, const std::string& tagPath) {
    return NodeServices::getChildByTagPath(screen, tagPath);
}

engine::Rect worldBox(const engine::Node& node) { return NodeServices::worldBoundingBox(node); }

LevelButton levelButton(const engine::Node& grid, int level) {
    const auto* layer = dynamic_cast<const LevelLayer*>(&grid);
    if (!layer) return {};
    // Looks through all the pages, not just the one showing, so the button may need a page turn
    // before it can be tapped. A button in pages()[2] is reported on page 3; an unknown level
    // gives null, page 0 and false.
    for (std::size_t page = 0; page < layer->pages().size(); ++page)
        for (Level* button : layer->pages()[page]->levels())
            if (button->tag() == level) return {button, int(page) + 1, button->isEnabled()};
    return {};
}

// ----- the play scene

const play::Round* round(const engine::Node& screen) {
    const FindDiffGameHelper* play = playLayer(screen);
    return play ? &play->round() : nullptr;
}

PlayView playView(const engine::Node& screen) {
    const FindDiffGameHelper* play = playLayer(screen);
    if (!play) return {};
    // The values fill PlayView by position, so a change in the order of its fields must be
    // repeated here. A missing picture leaves its box empty.
    return {play->isTouchEnabled(), play->pausedFlag, play->leaving, boxOf(play->leftPicture), boxOf(play->rightPicture)};
}

engine::Vec2 toWorld(const engine::Node& play, engine::Vec2 layerPoint) { return play.convertToWorldSpace(layerPoint); }

std::vector<engine::Rect> buttonBoxes(const engine::Node& screen) {
    std::vector<engine::Rect> boxes;
    const FindDiffGameHelper* play = playLayer(screen);
    if (!play || !play->toolMenu) return boxes;
    // Goes by what the tool menu holds rather than by role, so an item added to that menu is
    // included as well.
    for (engine::Node* item : play->toolMenu->children()) boxes.push_back(worldBox(*item));
    return boxes;
}

std::vector<Difference> differences(const engine::Node& screen) {
    std::vector<Difference> all;
    if (const play::Round* played = round(screen))
        for (std::size_t index = 0; index < played->diffCount(); ++index)
            if (const DiffDef* diff = played->diff(index))
                all.push_back({index, diff->leftRect, diff->rightRect, diff->found});
    return all;
}

std::vector<Difference> liveDifferences(const engine::Node& screen) {
    std::vector<Difference> live;
    // Filters copies taken at this moment, so a difference found later stays in a list the caller
    // already holds. With 1 and 3 of five found, the indexes left are 0, 2 and 4.
    for (const Difference& diff : differences(screen))
        if (!diff.found) live.push_back(diff);
    return live;
}

// ----- the session, the result and the saved values

play::PlayRequest sessionLevel() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    return {static_cast<GameMode>(session.mode), session.seasonId, session.stageId, session.levelId};
}

Result result() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    // Read from the session rather than from the result screen, so it can be asked for whatever
    // screen runs.
    return {session.levelResult, session.unlessResult, session.vsLeftScore, session.vsRightScore};
}

int savedCoins() { return Progress::coins(); }

int savedSkillLevel(rules::SkillId skill) { return Progress::skillLevel(rules::skillNumber(skill)); }

int savedStars(const play::PlayRequest& level) {
    // The level goes before the stage here, the reverse of the order in which sessionLevel() fills
    // a request.
    return Progress::levelStars(level.mode, level.season, level.level, level.stage);
}

int savedPassedLevel(const play::PlayRequest& level) {
    // The request's own level plays no part: two requests that differ only in it get the same
    // answer.
    return Progress::passedLevel(level.mode, level.season, level.stage);
}

std::size_t storedKeyCount() { return Progress::storedKeyCount(); }

}  // namespace probe
