// ClassicClear: the level-cleared screen of Classic and Mirror.
#include "Classes/results/ClassicClear.h"

#include <algorithm>

#include "Classes/common/BoxedInt.h"
#include "Classes/common/GameHelper.h"
#include "Classes/progress/LevelClearProgress.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/Skills.h"
#include "Classes/rules/Unlocks.h"
#include "Classes/session/SessionHelper.h"
#include "addon/GameLanguage.h"
#include "addon/PointForms.h"
#include "engine/scene/Director.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/nodes/sprite/Sprite.h"

// Builds the level-cleared screen and plays its stars. initResource stores the clear first and
// fills the labels from the returned outcome, leaving the star count and the due announcement in
// members. onEnterTransitionDidFinish uses up that count, giving addStar one delayed drop per
// star, and each landing calls effectStar. The landing of the star numbered lastStar_ opens the
// announcement. starPlaces_ and starParticles_ are indexed by star and let followNewShape move
// stars and bursts at any stage of the animation.
CK_REGISTER_CLASS(ClassicClear);

namespace {

constexpr int kMenuTag = 4;
constexpr int kScoreLabelTag = 6;
constexpr int kCoinsEarnedLabelTag = 7;
constexpr int kBalanceLabelTag = 8;
constexpr int kPanelTag = 5;

constexpr const char* kCoinPicture = "coinjia.png";
constexpr float kCoinX = 810, kCoinY = 720;
constexpr int kCoinZ = 1;
constexpr int kCoinTag = 40;
// The bases lie ten apart, so star 2 has tags 52 and 62, and the two ranges stay separate for up
// to ten stars.
constexpr int kUnlitStarTagBase = 50, kLitStarTagBase = 60;  // + the star's index

constexpr const char* kUnlitStarPicture = "star0.png";
constexpr const char* kLitStarPicture = "star1.png";
constexpr const char* kStarParticles = "star.plist";
constexpr const char* kStarSound = "sound/gold_star.wav";
constexpr float kFirstStarX = 410, kStarSpacing = 110, kStarY = 500;  // reference layout
constexpr float kStarDropHeight = 100;  // a lit star starts this far above its place (reference layout)
constexpr float kStarInterval = 0.5f;   // seconds between two stars
constexpr float kStarFallSeconds = 0.3f;
constexpr int kStarZ = 6;
constexpr int kParticleUpdatePriority = 1;

// The row keeps its 16:9 spacing about the window's middle, where the panel stands.
engine::Vec2 starPoint(int index) { return heldPoint(kFirstStarX + kStarSpacing * index, kStarY, HeldTo::Centre); }

}  // namespace

// The coin sign keeps the distance from the balance it has on the 16:9
// reference, whatever the window's shape does to the balance's percent place.
void ClassicClear::keepCoinBesideBalance() {
    engine::Node* coin = getChildByTag(kCoinTag);
    engine::Node* balance = getChildByTag(kBalanceLabelTag);
    const float width = engine::Director::shared().winSize().width;
    if (!coin || !balance || width == kReferenceDesignWidth) return;
    // Scales the balance's x back to the reference width. In a window 1.25 times as wide, a
    // balance at 1000 counts as 800, and the coin's offset is measured from there.
    const float balanceOnReference = balance->position().x * kReferenceDesignWidth / width;
    const float beside = heldPoint(kCoinX, kCoinY, HeldTo::Left).x - balanceOnReference;
    coin->setPosition({balance->position().x + beside, coin->position().y});
}

void ClassicClear::initResource() {
    SessionHelper& session = *SessionHelper::sharedInstance();
    initCommonResource(kMenuTag);
    wireNextLevel(session.levelId);

    int score = session.levelResult;
    coinSkillLevel_ = GameHelper::getSkill(rules::skillNumber(rules::SkillId::ClearReward));
    const LevelClearResult result =
        levelClearResult(score, coinSkillLevel_, session.mode, session.seasonId, session.levelId, session.stageId);
    // Progress is stored while the screen is built, before a star falls, so the animation only
    // displays it. A second call would pay the coins again.
    const LevelClearOutcome outcome = LevelClearProgress::store(result);
    showNumber(kScoreLabelTag, score, panelRow(kPanelTag));
    showNumber(kCoinsEarnedLabelTag, outcome.coinsEarned, panelRow(kPanelTag));
    if (engine::Sprite* coin = engine::Sprite::create(kCoinPicture)) {
        coin->setPosition(designPoint(kCoinX, kCoinY));
        addChild(coin, kCoinZ, kCoinTag);
    }
    showNumber(kBalanceLabelTag, outcome.balance, upToWindowEdge());
    // Finds both nodes by tag, so the coin has to be a child by now.
    keepCoinBesideBalance();
    announcement_ = outcome.announcement;
    showUnlitStars();
    starsToDrop_ = outcome.stars;
}

// The unlock message waits for the last star to land, so it never covers the falling stars.
void ClassicClear::onEnterTransitionDidFinish() {
    ResultLayer::onEnterTransitionDidFinish();
    // The count indexes arrays of kMaxStarsPerLevel entries, so it is held to their size.
    const int stars = std::clamp(starsToDrop_, 0, rules::kMaxStarsPerLevel);
    // Cleared so that entering again drops no star twice.
    starsToDrop_ = 0;
    // Three stars make this 2; no stars make it -1, which matches no index, so the message is then
    // shown directly below.
    lastStar_ = stars - 1;
    // Starts come at 0, 0.5 and 1 seconds and a fall takes 0.3, so each star lands before the next
    // one starts.
    for (int j = 0; j < stars; ++j) addStar(j, starPoint(j), kStarInterval * j);
    if (stars == 0) showAnnouncement();
}

void ClassicClear::showAnnouncement() {
    const rules::Mode* opened = announcement_;
    // Cleared before the box opens, so a later call shows nothing.
    announcement_ = nullptr;
    if (opened)
        engine::messageBox(gameText("unlock.opened." + std::to_string(opened->number)), gameText("unlock.messageTitle"));
}

void ClassicClear::wireNextLevel(int level) {
    engine::Node* next = nextLevelButton();
    if (!next) return;
    // Level 29 keeps the button and level 30 loses it. The missing node is also what tells
    // followNewShape to centre the row again.
    if (!rules::hasNextLevel(level)) {
        next->removeFromParent();
        centreButtonRow();
        return;
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(next)) item->setTarget(this, &ClassicClear::menuActionPlay);
}

// Without "next" the buttons left slide together to the window's middle, so
// the row shows no empty slot.
void ClassicClear::centreButtonRow() {
    engine::Node* menu = getChildByTag(kMenuTag);
    if (!menu || menu->children().empty()) return;
    float left = menu->children().front()->position().x, right = left;
    for (engine::Node* button : menu->children()) {
        left = std::min(left, button->position().x);
        right = std::max(right, button->position().x);
    }
    // Button positions are relative to the menu, so the window's middle is converted to the menu's
    // coordinates.
    const float middle = engine::Director::shared().winSize().width / 2 - menu->position().x;
    // Buttons at 300 and 500 with the middle at 480 all move by 80, to 380 and 580, which keeps
    // their spacing. A row already centred gets a shift of 0.
    const float shift = middle - (left + right) / 2;
    for (engine::Node* button : menu->children())
        button->setPosition({button->position().x + shift, button->position().y});
}

// A new window shape: the coin sign, the button row and the stars to their
// places; a star still falling goes along and lands on its new place.
void ClassicClear::followNewShape() {
    ResultLayer::followNewShape();
    if (!nextLevelButton()) centreButtonRow();
    // Back to the design place first, because keepCoinBesideBalance changes only x and leaves the
    // coin alone at the reference width.
    if (engine::Node* coin = getChildByTag(kCoinTag)) coin->setPosition(designPoint(kCoinX, kCoinY));
    keepCoinBesideBalance();
    for (int i = 0; i < rules::kMaxStarsPerLevel; ++i) {
        // Has to be taken before starPlaces_ is overwritten, as it is the way from the old place
        // to the new one.
        const engine::Vec2 shift = starPoint(i) - starPlaces_[i];
        starPlaces_[i] = starPoint(i);
        // A star with running actions is waiting or falling, so it is only shifted; setting it on
        // its place would cut the fall short. A landed one is put exactly on its place.
        for (int tag : {kUnlitStarTagBase + i, kLitStarTagBase + i})
            if (engine::Node* star = getChildByTag(tag))
                star->setPosition(star->numberOfRunningActions() > 0 ? star->position() + shift : starPoint(i));
        if (engine::ParticleSystem* particles = starParticles_[i].get())
            particles->setPosition(particles->position() + shift);
    }
}

void ClassicClear::showUnlitStars() {
    for (int i = 0; i < rules::kMaxStarsPerLevel; ++i) {
        // Recorded even when the sprite can't be created, since followNewShape measures its shifts
        // from here.
        starPlaces_[i] = starPoint(i);
        if (engine::Sprite* unlit = engine::Sprite::create(kUnlitStarPicture)) {
            unlit->setPosition(starPoint(i));
            addChild(unlit, 0, kUnlitStarTagBase + i);
        }
    }
}

void ClassicClear::menuActionPlay(engine::Ref* /*sender*/) {
    // The play scene is opened from the session, so the level is raised before openPlayScene. No
    // upper check is needed here: wireNextLevel removes the button on the last level.
    SessionHelper::sharedInstance()->levelId += 1;
    openPlayScene();
}

void ClassicClear::addStar(int index, engine::Vec2 point, float delay) {
    if (index < 0 || index >= rules::kMaxStarsPerLevel) return;
    engine::Sprite* star = engine::Sprite::create(kLitStarPicture);
    if (!star) {
        // This star will never land, so the announcement waiting for it is shown now instead of
        // being lost.
        if (index == lastStar_) showAnnouncement();
        return;
    }
    star->setPosition({point.x, point.y + designPoint(0, kStarDropHeight).y});
    // Scale 0 keeps the star unseen during its delay; it grows to full size as it falls.
    star->setScale(0);
    addChild(star, kStarZ, kLitStarTagBase + index);

    starParticles_[index] = engine::ParticleSystem::create(kStarParticles);
    if (engine::ParticleSystem* particles = starParticles_[index].get()) {
        particles->setPosition(point);
        // Stops the burst from running before the landing; effectStar schedules its updates again.
        particles->unscheduleUpdate();
    }

    // The fall ends where `point` stands in the row when it ends, should the window change shape meanwhile.
    const engine::Vec2 fromRow = point - starPoint(index);
    // Captured by value because the action calls this after addStar has returned. Stars dropped by
    // onEnterTransitionDidFinish have a fromRow of zero.
    const auto landing = [index, fromRow] { return starPoint(index) + fromRow; };
    // Star 2 waits 1 second, grows and falls together for 0.3, then calls effectStar at 1.3 with
    // its index boxed as a Ref.
    star->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::Spawn::create({engine::ScaleTo::create(kStarFallSeconds, 1), engine::MoveTo::create(kStarFallSeconds, landing)}),
        engine::CallFuncND::create(this, &ClassicClear::effectStar, BoxedInt::create(index)),
    }));
}

void ClassicClear::effectStar(engine::Node* /*star*/, engine::Ref* boxedIndex) {
    auto* box = dynamic_cast<BoxedInt*>(boxedIndex);
    if (!box || box->id() < 0 || box->id() >= rules::kMaxStarsPerLevel) return;
    engine::RefPtr<engine::ParticleSystem> particles = starParticles_[box->id()];
    if (particles) {
        // The burst joins the scene only now. Until then starParticles_ alone holds it, which also
        // lets followNewShape move it beforehand.
        addChild(particles.get(), kStarZ);
        particles->setAutoRemoveOnFinish(true);
        particles->resetSystem();
        particles->scheduleUpdate(kParticleUpdatePriority);
    }
    engine::Audio::shared().playEffect(kStarSound);
    // Outside the particle check, so a missing burst doesn't hold back the message.
    if (box->id() == lastStar_) showAnnouncement();
}
