// FindDiffGameHelper: laying out picture pairs, the per-frame check for a
// cleared pair, moving to the next pair and the level's end.
#include "Classes/play/FindDiffGameHelper.h"

#include "Classes/common/BoxedInt.h"
#include "Classes/common/GameHelper.h"
#include "Classes/data/DataReader.h"
#include "Classes/data/DiffDef.h"
#include "Classes/play/DrawRect.h"
#include "Classes/play/PairChoice.h"
#include "Classes/play/PlayGeometry.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/Modes.h"
#include "Classes/session/SessionHelper.h"
#include "addon/NodeServices.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

// Each pair goes through a loop: initNextImage lays it out and starts a per-frame check,
// stepNextImageOrLevel acts once the round reports it cleared, and resetImage takes it down and
// calls initNextImage again. The level ends through levelClear or over, which both go out by
// leaveFor; that raises `leaving`, and the steps that follow check it and stop. Entries that
// cannot be shown are passed over while a pair is laid out, and when none is left a notice takes
// the place of play.
constexpr const char* kFrameStepKey = "stepNextImageOrLevel";
// As long as the "great" picture takes to grow, so the next step comes when it has finished.
constexpr float kAfterGreatSeconds = 0.5f;
constexpr int kUnplayableZ = 110;  // under the pause screen

// The remainder runs from 0 to kVariantsPerLevel - 1; adding 1 makes the variants count from 1.
int randomVariant() { return static_cast<int>(engine::arc4random() % play::kVariantsPerLevel) + 1; }

}  // namespace

void FindDiffGameHelper::initNextImage() {
    const rules::ModeSettings& settings = round_.settings();
    int variant = randomVariant();
    // Random modes keep the random variant. The others let nextVariant choose from it and the
    // variant resetImage left in the session.
    if (!settings.randomPictures) variant = play::nextVariant(SessionHelper::sharedInstance()->pictureIndex, variant);
    round_.beginPair(variant);
    if (settings.versus) vsCounters.showPair(round_.pictureCounter());
    showPairNumber();
    // Only modes with a time per picture restart the number and bar here; in the others the bar is
    // not restarted between pairs.
    if (settings.timerPerPicture) timerProgress(float(round_.timeLimit()), 0, 100);
    initDiffImage(round_.diffsPerPicture());
    schedule([this](float dt) { stepNextImageOrLevel(dt); }, kFrameStepKey);
    // The first pair gets neither its tick nor its taps from here; from the second on, play
    // resumes at once.
    if (round_.pictureCounter() > 1) initNextImageFinished();
}

// A pair that comes into play under the pause screen waits for continue to take taps.
void FindDiffGameHelper::initNextImageFinished() {
    if (leaving || unplayable.shown()) return;
    // The tick is scheduled before the pause check, so a pair arriving under the pause screen has
    // its countdown in place and lacks only taps and tools.
    scheduleTick();
    if (pausedFlag) return;
    setTouchEnabled(true);
    if (toolMenu) toolMenu->setTouchEnabled(true);
}

// An entry that cannot be shown (missing, pictures that do not load, no
// difference on the picture) is skipped for the next picture or variant, so a
// pair never shows a difference that cannot be found.
void FindDiffGameHelper::initDiffImage(int count) {
    const rules::ModeSettings& settings = round_.settings();
    // Random modes may try as many entries as there are pictures, the others as many as a level
    // has variants, so the search ends even when nothing loads.
    const int attempts = settings.randomPictures ? play::kRandomPictureCount : play::kVariantsPerLevel;
    SessionHelper* session = SessionHelper::sharedInstance();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int picture = nextPictureNumber();
        int stage = session->stageId;
        // Vs draws a new stage of 1 to kStagesPerSeason on every attempt; the other modes stay on
        // the session's stage.
        if (settings.versus) stage = static_cast<int>(engine::arc4random() % rules::kStagesPerSeason) + 1;
        const int levelKey = rules::levelKey(rules::modeFor(round_.mode()), stage, picture);
        const int variant = round_.variant();
        if (layOutPair(DataReader::sharedInstance()->getDiff(levelKey, variant), count)) return;
        engine::log("FindDiffGameHelper: the pair leftImage%d_%d of season %d cannot be shown; trying the next one",
                    levelKey, variant, session->seasonId);
        if (!settings.randomPictures) round_.setVariant(play::nextVariant(variant, variant));
    }
    engine::log("FindDiffGameHelper: no pair of season %d can be shown", session->seasonId);
    // The round and the mark layer get an empty list, so nothing of an earlier pair stays marked.
    // showPair comes first because the mark layer takes its list from the round.
    round_.showPair(engine::makeRef<engine::Array>());
    chosenDiffNumbers = engine::makeRef<engine::Array>();
    markLayer->setMarkedDiffs(round_.diffs());
    showUnplayable();
}

// No countdown runs for a level that cannot be played; its notice leads back
// to where it was chosen.
void FindDiffGameHelper::showUnplayable() {
    unscheduleTick();
    const bool fromLevelGrid = rules::modeFor(round_.mode()).wayIn == rules::WayIn::StageChooser;
    unplayable.show(*this, kUnplayableZ, [this, fromLevelGrid](engine::Ref*) {
        leaveFor(fromLevelGrid ? "LevelLayer" : "MenuLayer");
    });
}

// The round is handed the draw as a function, so it decides when a new sequence is needed.
int FindDiffGameHelper::nextPictureNumber() { return round_.takePicture(drawPictureSequence); }

std::vector<int> FindDiffGameHelper::drawPictureSequence() {
    // One number fewer than there are pictures is drawn, so each sequence leaves one picture out.
    return play::distinctNumbers(play::kRandomPictureCount - 1, play::kRandomPictureCount,
                                 [] { return engine::arc4random(); });
}

// Every check that can fail comes before the first node is added or the round is told, so after
// false the caller can try another entry with nothing to undo.
bool FindDiffGameHelper::layOutPair(engine::Dictionary* entry, int count) {
    if (!entry) return false;
    const std::string directory = play::pictureDirectory(SessionHelper::sharedInstance()->seasonId);
    const engine::String* changedName = entry->getAs<engine::String>("Image");
    const engine::String* baseName = entry->getAs<engine::String>("Image1");
    if (!changedName || !baseName) return false;
    engine::TextureCache::shared().preload({directory + changedName->str(), directory + baseName->str()});
    engine::Texture* changed = engine::TextureCache::shared().addImage(directory + changedName->str());
    engine::Sprite* left = engine::Sprite::create(directory + baseName->str());
    // Both sides start as the same base picture; what differs on the right comes from the patches
    // cut out of `changed` below.
    engine::Sprite* right = engine::Sprite::create(directory + baseName->str());
    if (!changed || !left || !right) return false;
    const engine::Size picture = left->contentSize();

    std::vector<int> readable;
    for (int n = 1; n <= DataReader::kDiffsPerEntry; ++n) {
        std::optional<engine::Rect> diff = DataReader::getDiffRectFrom(entry, n);
        // The numbers are kept, not the rectangles, and they may have gaps, such as 1, 2, 5.
        if (diff && play::diffFitsPicture(*diff, picture)) readable.push_back(n);
    }
    if (readable.empty()) return false;
    // With 5 asked for and 3 readable the pair shows 3, and setLight gets that 3 too, so there is
    // no light without a difference.
    const int shown = std::min<int>(count, static_cast<int>(readable.size()));
    if (shown < count)
        engine::log("FindDiffGameHelper: %s has %d readable differences; the pair shows %d", changedName->c_str(),
                    static_cast<int>(readable.size()), shown);

    setLight(shown);
    const bool mirrored = round_.settings().mirrored;
    const float w = winWidth, h = winHeight;
    left->setPosition({play::leftPictureX(w), h / 2});
    // Only the left picture is flipped. The patches lie on the right one, so mirroring changes
    // just how leftRect is worked out below.
    left->setFlipX(mirrored);
    addChild(left, 6, kLeftPictureTag);
    leftPicture = left;
    right->setPosition({play::rightPictureX(w), h / 2});
    addChild(right, 6, kRightPictureTag);
    rightPicture = right;

    auto diffs = engine::makeRef<engine::Array>();
    // The array is handed over empty and filled by the loop below, so this relies on the round and
    // the mark layer keeping the array itself, not a copy.
    round_.showPair(diffs);
    markLayer->setMarkedDiffs(diffs.get());
    chosenDiffNumbers = engine::makeRef<engine::Array>();
    const engine::RefPtr<engine::Array> drawn = randifferentNumber(shown, static_cast<int>(readable.size()));
    for (int i = 0; i < shown; ++i) {
        // A drawn number is a place in `readable` counted from 1, not a difference's number: with
        // 1, 2, 5 readable, a drawn 3 reads index 2 and gives difference 5.
        const int n = readable[static_cast<std::size_t>(static_cast<BoxedInt*>(drawn->at(std::size_t(i)))->id() - 1)];
        chosenDiffNumbers->add(BoxedInt::create(n));
        const engine::Rect diff = *DataReader::getDiffRectFrom(entry, n);
        engine::Sprite* patch = engine::Sprite::createWithTexture(changed, diff);
        patch->setPosition(play::patchCentre(w, h, picture, diff));
        // The patch's tag and its DiffDef share the index i; placePictures relies on this to move
        // both together.
        addChild(patch, 6, kPatchTagBase + i);
        const engine::Rect rightRect = play::rightRectFor(w, h, picture, diff);
        const engine::Rect leftRect = mirrored ? getRectFromRectForMirror(rightRect) : getRectFromRect(rightRect);
        diffs->add(round_.settings().versus ? DiffDef::defWithRect(rightRect, leftRect, false, false, false)
                          : DiffDef::defWithRect(rightRect, leftRect, false));
    }
    return true;
}

engine::Rect FindDiffGameHelper::getRectFromRect(const engine::Rect& rect) const {
    return play::leftRectFor(rect, winWidth);
}

engine::Rect FindDiffGameHelper::getRectFromRectForMirror(const engine::Rect& rect) const {
    return play::mirroredLeftRectFor(rect, winWidth);
}

engine::RefPtr<engine::Array> FindDiffGameHelper::randifferentNumber(int n, int count) const {
    auto numbers = engine::makeRef<engine::Array>();
    for (int number : play::distinctNumbers(n, count, [] { return engine::arc4random(); }))
        numbers->add(BoxedInt::create(number));
    return numbers;
}

void FindDiffGameHelper::stepNextImageOrLevel(float /*dt*/) {
    if (holdPause()) return;
    // A pair that could not be shown is never cleared: its countdown runs out.
    if (leaving || !round_.pairCleared()) return;
    // Taps and tools go off in the frame that sees the pair cleared, so a late tap is not judged
    // while "great" shows. initNextImageFinished turns them on again.
    setTouchEnabled(false);
    if (toolMenu) toolMenu->setTouchEnabled(false);
    // This check stays scheduled through the half second before the delayed calls below, so it
    // relies on frameAfterClear reporting LevelCleared or NextPair once and Wait on the frames
    // after.
    switch (round_.frameAfterClear()) {
    case play::ClearedStep::Wait: return;
    case play::ClearedStep::MatchOver:
        unscheduleTick();
        over();
        return;
    case play::ClearedStep::LevelCleared:
        unscheduleTick();
        // The tick is stopped first, so the seconds left cannot drop between this reading and the
        // result screen.
        SessionHelper::sharedInstance()->levelResult = round_.result().secondsLeft;
        effectPassedSmallLevel();
        NodeServices::call(*this, [this] { levelClear(); }, kAfterGreatSeconds);
        return;
    case play::ClearedStep::NextPair:
        effectPassedSmallLevel();
        resetImageLater(kAfterGreatSeconds);
        return;
    }
}

// The tick still runs during this wait, and a time-out in it resets the pair by itself. The
// remembered number then no longer matches: if pair 2 has already given way to pair 3, the delayed
// call does nothing instead of skipping pair 3.
void FindDiffGameHelper::resetImageLater(float delay) {
    const int pair = round_.pictureCounter();
    NodeServices::call(*this, [this, pair] {
        if (round_.pictureCounter() == pair) resetImage();
    }, delay);
}

void FindDiffGameHelper::resetImage() {
    if (leaving) return;
    // Stored before the next pair begins, because initNextImage reads it to choose the variant
    // that follows.
    SessionHelper::sharedInstance()->pictureIndex = round_.variant();
    clearPair();
    // Both are scheduled afresh for the new pair, so its first tick comes a full second after play
    // resumes.
    unscheduleTick();
    unschedule(kFrameStepKey);
    initNextImage();
}

void FindDiffGameHelper::clearPair() {
    removeChildByTag(kLeftPictureTag);
    removeChildByTag(kRightPictureTag);
    leftPicture = rightPicture = nullptr;
    // The loop covers the full count, though the pair may have shown fewer differences.
    for (int i = 0; i < round_.diffsPerPicture(); ++i) {
        removeChildByTag(kPatchTagBase + i);
        removeChildByTag(kLightTagBase + i);
    }
    if (chosenDiffNumbers) chosenDiffNumbers->clear();
    chosenDiffNumbers = nullptr;
    round_.clearPair();
}

void FindDiffGameHelper::levelClear() {
    if (leaving) return;
    if (toolMenu) toolMenu->setTouchEnabled(false);
    if (const char* cleared = rules::modeFor(round_.mode()).results.cleared) leaveFor(cleared);
}

void FindDiffGameHelper::over() {
    if (leaving) return;
    unscheduleTick();
    unschedule(kFrameStepKey);
    if (toolMenu) toolMenu->setTouchEnabled(false);
    round_.timeUp();
    const rules::Mode& mode = rules::modeFor(round_.mode());
    // An endless run (no cleared screen) leaves its points for its result screen.
    if (!mode.results.cleared) SessionHelper::sharedInstance()->unlessResult = round_.score();
    // A Vs match that ends on a cleared pair also comes through here, so the screen is chosen by
    // the round's result and not by how over was reached. A mode without a cleared screen goes to
    // its timedOut one either way.
    leaveFor(round_.result().end == play::RoundEnd::Cleared && mode.results.cleared ? mode.results.cleared
                                                                                     : mode.results.timedOut);
}

// The play music stops on every way out, so the next menu starts its own.
void FindDiffGameHelper::leaveFor(const char* screen) {
    if (leaving) return;
    // Raised before anything else, so a resetImage or levelClear still waiting on its delay
    // returns at once while the screen changes.
    leaving = true;
    unscheduleTick();
    unschedule(kFrameStepKey);
    setTouchEnabled(false);
    engine::Audio::shared().stopBackgroundMusic();
    GameHelper::replaceSceneEffect1(screen);
}
