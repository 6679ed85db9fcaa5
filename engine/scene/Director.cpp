/*
 * Runs the frame loop's logic, maps between window pixels and design points, and owns the change
 * from one scene to the next. A frame is a step, which updates actions and timers and then
 * switches scenes, and a render, which draws the running scene and the overlays. Scene changes
 * asked for during a step wait for its end, so a scene is not taken down while its own code may be
 * running. Changes of the frame or design size pass through fit, which derives the scales and
 * viewport used by both coordinate conversions.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

Director& Director::shared() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director;
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keyDispatcher_(std::make_unique<KeyDispatcher>()) {}

Director::~Director() = default;

Scheduler& Director::scheduler() { return *scheduler_; }
ActionManager& Director::actionManager() { return *actionManager_; }
TouchDispatcher& Director::touchDispatcher() { return *touchDispatcher_; }
KeyDispatcher& Director::keyDispatcher() { return *keyDispatcher_; }

// ----- window and design resolution

void Director::setFrameSize(Size pixels) {
    // The first size is not a resize. Later ones only raise a flag when the design size changes,
    // so several between two steps lead to a single notification.
    const bool resized = hasView_ && pixels != frameSize_;
    frameSize_ = pixels;
    hasView_ = true;
    if (!designSet_) designSize_ = pixels;
    const Size before = designSize_;
    followFrame();
    fit();
    if (resized && designSize_ != before) designChanged_ = true;
}

void Director::setDesignResolution(Size points, ResolutionPolicy policy) {
    if (points.width <= 0 || points.height <= 0) return;
    designSize_ = points;
    designSet_ = true;
    // Switches followFrame off, so the fixed size survives later window changes.
    designHeight_ = 0;
    policy_ = policy;
    fit();
}

void Director::setDesignHeight(float points) {
    if (points <= 0) return;
    designSet_ = true;
    designHeight_ = points;
    policy_ = ResolutionPolicy::ShowAll;
    // A square stands in until the window size is known; followFrame replaces it at once if it
    // already is.
    designSize_ = {points, points};
    followFrame();
    fit();
}

void Director::followFrame() {
    if (designHeight_ <= 0 || frameSize_.width <= 0 || frameSize_.height <= 0) return;
    const Size frame = frameSize_;
    // The longer side over the shorter, so the design is landscape whichever way the window is
    // turned. With a height of 320, both 1920x1080 and 1080x1920 give about 568.9 by 320.
    const float aspect = frame.width > frame.height ? frame.width / frame.height : frame.height / frame.width;
    designSize_ = {aspect * designHeight_, designHeight_};
}

// For a 480x320 design in a 1024x768 window the scales are 2.133 and 2.4. ShowAll takes the
// smaller and leaves bars of about 42.7 pixels above and below; NoBorder takes the larger, and the
// viewport starts at x = -64. Any other policy keeps both scales and fills the window.
void Director::fit() {
    if (designSize_.width <= 0 || designSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        viewport_ = {};
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    if (policy_ == ResolutionPolicy::NoBorder) scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    float width = designSize_.width * scaleX_, height = designSize_.height * scaleY_;
    viewport_ = {(frameSize_.width - width) / 2, (frameSize_.height - height) / 2, width, height};
}

// The inverse of designToWindow, flipping y because design points count from the bottom. A scale
// of zero, as with an empty window, gives the origin instead of a division by zero.
Vec2 Director::windowToDesign(Vec2 windowPixels) const {
    if (scaleX_ <= 0 || scaleY_ <= 0) return {};
    return {(windowPixels.x - viewport_.origin.x) / scaleX_,
            designSize_.height - (windowPixels.y - viewport_.origin.y) / scaleY_};
}

Vec2 Director::designToWindow(Vec2 designPoint) const {
    return {viewport_.origin.x + designPoint.x * scaleX_, viewport_.origin.y + (designSize_.height - designPoint.y) * scaleY_};
}

// ----- frames

void Director::step(float dt) {
    if (designChanged_) {
        // Cleared before posting, so a resize made by a listener is announced in the next step.
        designChanged_ = false;
        NotificationCenter::shared().post(kDesignSizeChanged);
    }
    stepping_ = true;
    if (!paused_ && !ended_) {
        actionManager_->update(dt);
        scheduler_->update(dt);
    }
    // Tested again because an update may have called end, which also discards a waiting scene.
    // Pausing stops the updates above but not a scene change.
    if (ended_)
        dropScenes();
    else if (next_)
        setNextScene();
    stepping_ = false;
    ++frames_;
    ReleasePool::shared().drain();
}

void Director::render(DrawList& list) {
    if (running_) running_->visit(list, AffineTransform::identity());
    for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(list);
}

// Ids keep counting up, even through resetForTesting, so an old id cannot remove a newer overlay.
int Director::addOverlay(Overlay overlay) {
    overlays_.push_back({nextOverlayId_, std::move(overlay)});
    return nextOverlayId_++;
}

void Director::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& entry) { return entry.id == id; });
}

// ----- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // A scene is entered immediately only when none is running and no step is under way.
    if (running_ || stepping_) return replaceScene(scene);
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    // The last request before the switch wins, and null leaves an earlier one standing.
    if (scene) next_ = scene;
}

void Director::setNextScene() {
    // Emptied before the scene callbacks run, so a scene they request is kept for the next step.
    RefPtr<Scene> next = std::move(next_);
    RefPtr<Scene> previous = running_;
    // A transition takes the outgoing scene out itself; one that hands over to
    // its incoming scene has already brought that scene in.
    auto* transition = previous && previous->isTransition() ? static_cast<TransitionFade*>(previous.get()) : nullptr;
    bool alreadyEntered = transition && transition->isFinished() && transition->incomingScene() == next.get();
    // A transition replaced by anything but its own finished hand-over must not bring in its
    // incoming scene later.
    if (transition && !alreadyEntered) transition->cancelHandOver();
    if (previous && !next->isTransition()) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    running_ = next;
    if (!alreadyEntered) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::end() {
    ended_ = true;
    if (!stepping_) dropScenes();
}

void Director::dropScenes() {
    next_.reset();
    // The local reference keeps the scene alive through its three farewell calls.
    if (RefPtr<Scene> scene = std::move(running_)) {
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
}

void Director::resetForTesting() {
    // Scenes leave first, while the managers they may call still hold their entries; whatever
    // remains is then removed.
    dropScenes();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllHandlers();
    touchDispatcher_->setDispatchEvents(true);
    keyDispatcher_->removeAllHandlers();
    keyDispatcher_->setDispatchEvents(true);
    keyDispatcher_->setInterceptor(nullptr);
    overlays_.clear();
    frameSize_ = designSize_ = {};
    hasView_ = designSet_ = designChanged_ = false;
    designHeight_ = 0;
    policy_ = ResolutionPolicy::ShowAll;
    scaleX_ = scaleY_ = 1;
    viewport_ = {};
    animationInterval_ = 1.0 / 60;
    displayStats_ = false;
    frames_ = 0;
    paused_ = ended_ = false;
    ReleasePool::shared().drain();
}

}  // namespace engine
