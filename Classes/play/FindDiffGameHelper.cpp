// FindDiffGameHelper: the play scene: construction, the screen per mode, the
// music, the "go" that starts play, the keys and the teardown.
#include "Classes/play/FindDiffGameHelper.h"

#include <tuple>

#include "Classes/common/GameHelper.h"
#include "Classes/common/NumberFit.h"
#include "Classes/data/DataReader.h"
#include "Classes/data/TextHelpers.h"
#include "Classes/play/DrawRect.h"
#include "Classes/play/PairChoice.h"
#include "Classes/play/Pause.h"
#include "Classes/play/PlayScoring.h"
#include "Classes/play/Round.h"
#include "Classes/progress/Progress.h"
#include "Classes/rules/ModeSettings.h"
#include "Classes/session/SessionHelper.h"
#include "addon/CreateNode.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKMenuItems.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Builds the play scene, starts play and takes the scene down again. init sets up the music, the
// coin label, the round, the screen and the first pair, in that order. initVariables fills round_
// from saved progress and the session, and the later steps read its settings to decide which
// counters and tools exist. Play itself waits for the entering transition: readySetGo then shows
// the "go" picture, whose sequence ends by calling initNextImageFinished.
constexpr const char* kButtonSound = "sound/button.wav";
constexpr const char* kGoSound = "sound/Letusgo.wav";
constexpr engine::Color4B kBackground{129, 14, 12, 255};
constexpr float kGoSeconds = 0.5f;
constexpr const char* kPairDigits = "pairnumber.png";  // "/0123456789", from '/'
constexpr unsigned kPairCells = 11;

}  // namespace

// One picture for all three states and the button sound.
CKImageItem* FindDiffGameHelper::imageButton(const char* picture, void (FindDiffGameHelper::*handler)(engine::Ref*)) {
    return CKImageItem::create(picture, picture, picture, kButtonSound, this, handler);
}

engine::Scene* FindDiffGameHelper::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (FindDiffGameHelper* layer = create()) scene->addChild(layer);
    return scene;
}

FindDiffGameHelper* FindDiffGameHelper::create() {
    return addon::createNode(new FindDiffGameHelper(), [](FindDiffGameHelper& layer) { return layer.init(); });
}

bool FindDiffGameHelper::init() {
    if (!Layer::init()) return false;
    pausedFlag = false;
    setKeypadEnabled(true);
    const auto mode = static_cast<GameMode>(SessionHelper::sharedInstance()->mode);
    initMusic();
    // Made before initVariables, which hides this label in Vs. The 0 only stands until showCoins
    // is called below.
    coinLabel = play::addNumberLabel(*this, "coinshowNum.png", 0, heldPoint(800, 695, HeldTo::Right), 20);
    // A long balance shrinks into the coin box about the box's middle line.
    if (coinLabel) scaleAboutMiddleLine(*coinLabel);
    initVariables(mode);
    showCoins();
    // Before the layout, which places the hint between the tools.
    firstFindHint.showIfNeeded(*this);
    initUI(mode);
    initNextImage();
    return true;
}

// Saves what play stored without a flush (coin awards) and lets the pictures of
// the pairs go. The children still hold the pictures they show (the patches of
// differences found among them), so they go first: the cache keeps nothing of
// the scene once it has left.
FindDiffGameHelper::~FindDiffGameHelper() {
    // Observers go first, so no notification can reach the scene while it is being taken apart.
    engine::NotificationCenter::shared().removeAllObservers(this);
    Progress::savePending();
    unscheduleAll();
    removeAllChildren(true);
    engine::TextureCache& cache = engine::TextureCache::shared();
    cache.removeUnusedTextures();
    cache.removeUnusedTextures();
    cache.dumpCachedTextureInfo();
}

void FindDiffGameHelper::initVariables(int forMode) {
    SessionHelper* session = SessionHelper::sharedInstance();
    DataReader::sharedInstance()->loadFromFileOnSeason(session->seasonId);
    const engine::Size window = engine::Director::shared().winSize();
    winWidth = window.width;
    winHeight = window.height;

    play::RoundSetup setup;
    setup.mode = static_cast<GameMode>(forMode);
    // Skill numbers start at 1 and the array at 0, so the level of skill 5 lands at index 4.
    for (rules::SkillId skill : rules::kAllSkills)
        setup.skillLevels[rules::skillNumber(skill) - 1] = Progress::skillLevel(rules::skillNumber(skill));
    setup.coins = Progress::coins();
    setup.addTimes = Progress::toolCount(rules::Tool::AddTime);
    setup.magnifiers = Progress::toolCount(rules::Tool::Magnifier);
    setup.levelNumber = session->levelId;
    // The round is replaced whole, so nothing carries over from an earlier one. It has to be in
    // place before the picture sequence is set on it and before its settings are read, here and in
    // initUI.
    round_ = play::Round(setup);
    round_.setPictureSequence(drawPictureSequence());
    coinIcon = addSprite("coinlan.png", heldPoint(850, 720, HeldTo::Right), 4);
    // Vs shows no coins. Its two scores live in the session, which outlasts this scene, so they
    // are set back to 0 for each new game.
    if (round_.settings().versus) {
        if (coinIcon) coinIcon->setVisible(false);
        if (coinLabel) coinLabel->setVisible(false);
        session->vsLeftScore = 0;
        session->vsRightScore = 0;
    }
}

// The screen; what each mode shows comes from the settings initVariables took.
void FindDiffGameHelper::initUI(int /*mode*/) {
    const rules::ModeSettings& settings = round_.settings();
    markLayer = DrawRect::create();
    markLayer->versusColours = settings.versus;
    // At 10 the outlines lie above the bars (2), the coin icon and time frame (4) and the menu and
    // counters (6), but below the "go" picture (12).
    addChild(markLayer, 10);

    backdrop = engine::LayerColor::create(kBackground, winWidth, winHeight);
    addChild(backdrop, 0);
    // The top bar hangs by its upper edge from design height 768 and the bottom bar stands on 0.
    // Only the width is stretched: a picture 1024 wide on a long side of 1280 gets a horizontal
    // scale of 1.25.
    for (auto [file, anchorY, referenceY] : {std::tuple{"top.png", 1.0f, 768.0f}, std::tuple{"bottom.png", 0.0f, 0.0f}}) {
        engine::Sprite* bar = addSprite(file, designPoint(512, referenceY), 2);
        if (!bar) continue;
        bar->setAnchorPoint({0.5f, anchorY});
        bar->setScaleX(longSide() / bar->contentSize().width);
        (anchorY > 0 ? topBar : bottomBar) = bar;
    }
    if (!settings.versus) buildCountdownDisplay();

    // The menu sits at the origin, so its buttons can be placed in the scene's own coordinates. It
    // must exist before buildTools, which adds the tool buttons to it.
    toolMenu = engine::Menu::create();
    toolMenu->setPosition({0, 0});
    addChild(toolMenu, 6);
    if (CKImageItem* pause = imageButton("pause.png", &FindDiffGameHelper::menuActionPause)) {
        pause->setPosition(heldPoint(950, 720, HeldTo::Right));
        toolMenu->addChild(pause);
        pauseButton = pause;
    }
    if (settings.toolsShown) buildTools();

    // Of the branches in buildModeCounters only the one for random pictures fills this, so it
    // stays null after the others.
    scoreLabel = nullptr;
    buildModeCounters();
    // The layout comes after all the pieces are built, and listening starts last, so a change of
    // the window's shape cannot find the screen half made.
    layOut();
    listenForNewShapes();
}

void FindDiffGameHelper::buildCountdownDisplay() {
    engine::Sprite* frame = addSprite("time.png", heldPoint(15, 720, HeldTo::Left), 4);
    timeFrame = frame;
    if (frame) {
        frame->setAnchorPoint({0, 0.5f});
        // The label is a child of the frame and is placed in percent of the frame's size, so it
        // moves along with it; without the frame's picture there is no time label either.
        timeLabel = play::addNumberLabel(*frame, "starnumber.png", 0, sizePercentPoint(frame->contentSize(), 83, 45), 6);
        if (timeLabel) {
            timeLabel->setAnchorPoint({0.5f, 0.5f});
            timeLabel->setScale(0.9f);
        }
    }
    timerProgress(float(round_.timeLimit()), 0, 100);
}

void FindDiffGameHelper::buildTools() {
    // The counts come from the round, which took them from saved progress, so initVariables must
    // have run. The buttons call back through lambdas that hold this scene's pointer.
    tools.build(*this, *toolMenu, round_.magnifierCount(), round_.addTimeCount(),
                [this](engine::Ref* sender) { menuActionHelpFind(sender); },
                [this](engine::Ref* sender) { menuActionAddTime(sender); });
}

void FindDiffGameHelper::buildModeCounters() {
    // The first case that fits wins: Vs has its own counters, random pictures show a score, and
    // other modes show a pair number only when a level has more than one pair.
    if (round_.settings().versus) {
        // init calls initNextImage only after initUI, so the counter has not yet reached the first
        // pair; hence the + 1, where showPairNumber uses the counter as it stands.
        vsCounters.build(*this, round_.pictureCounter() + 1);
    } else if (round_.settings().randomPictures) {
        scoreBadge = addSprite("fenshu.png", heldPoint(370, 710, HeldTo::Centre), 6);
        scoreLabel = play::addNumberLabel(*this, "starnumber.png", round_.score(), heldPoint(420, 695, HeldTo::Centre), 6);
    } else if (round_.picturesPerLevel() > 1) {
        // The digit strip starts at '/', the character just before '0', so '/' is cell 0 and '3'
        // is cell 4. The text "1/1" holds the place until showPairNumber sets the real numbers.
        pairLabel = CKNumberLabel::create("1/1", kPairDigits, kPairCells, '/');
        if (pairLabel) {
            pairLabel->setAnchorPoint({0.5f, 0.5f});
            pairLabel->setPosition(heldPoint(405, 718, HeldTo::Centre));
            addChild(pairLabel, 6);
        }
    }
}

void FindDiffGameHelper::initMusic() {
    SessionHelper* session = SessionHelper::sharedInstance();
    // The last track is kept in the session, not in the scene, so the draw for the next play scene
    // still knows it.
    const int track = play::drawMusicTrack(session->lastMusicTrack, [] { return do_lrand48(); });
    session->lastMusicTrack = track;
    engine::Audio::shared().playBackgroundMusic(play::musicFile(track), true);
}

void FindDiffGameHelper::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    readySetGo();
}

void FindDiffGameHelper::readySetGo() {
    engine::Audio::shared().playEffect(kGoSound);
    engine::Sprite* go = addSprite("go.png", windowPercentPoint(50, 50), 12);
    // Without the picture there is no action to call initNextImageFinished at its end, so it is
    // called here; otherwise play would never start.
    if (!go) {
        initNextImageFinished();
        return;
    }
    go->setScale(0.5f);
    // Fading in and growing from 0.5 to 1.6 share the first half second and fading out takes the
    // next, so play starts one second after "go" appears. The sprite removes itself as the last
    // step.
    go->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeIn::create(kGoSeconds), engine::ScaleTo::create(kGoSeconds, 1.6f)}),
        engine::FadeOut::create(kGoSeconds),
        engine::CallFunc::create(this, &FindDiffGameHelper::initNextImageFinished),
        engine::RemoveSelf::create(),
    }));
}

void FindDiffGameHelper::keyBackClicked() {
    engine::log("Android- KeyBackClicked!");
    pauseShown = false;
    // The director is shared by all scenes, so a paused one is resumed before leaving; otherwise
    // the level screen would inherit the pause.
    if (pausedFlag) engine::Director::shared().resume();
    leaveFor("LevelLayer");
}

void FindDiffGameHelper::keyMenuClicked() { engine::log("Android- keyMenuClicked!"); }

// Which pair of the level this is ("2/3"), where a level has several.
void FindDiffGameHelper::showPairNumber() {
    // The label exists only where buildModeCounters made one, so this can be called in the other
    // modes and does nothing there.
    if (pairLabel)
        pairLabel->setString(std::to_string(round_.pictureCounter()) + "/" + std::to_string(round_.picturesPerLevel()));
}
