// The director: the window and design resolution, the running scene, the
// frame step that every front end calls, pause and resume.
//
// The design resolution is fitted into the window with the show-all policy:
// one uniform scale, the whole design area visible, the rest letterboxed.
// `winSize()` is the design size in points; window pixels (top-left origin,
// as a mouse reports them) convert to design points (bottom-left origin).
//
// A design set by its height alone (`setDesignHeight`) follows the window's
// shape: as wide as the window's long side over its short side, so a
// landscape window of any shape is filled with no bars. When the window
// settles at a new size the design size follows at once, and the next step
// posts `kDesignSizeChanged` (once, however many sizes came between two
// frames) before anything else runs, so that screens can lay themselves out
// again.
//
// Does not: poll input, keep time or own the drawing surface; the front end
// does those and calls `step` and `render` through FrameStep (engine/app).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class KeyDispatcher;
class DrawList;

enum class ResolutionPolicy { ExactFit = 0, NoBorder = 1, ShowAll = 2 };

class Director {
public:
    static Director& shared();

    // ----- window and design resolution
    void setFrameSize(Size pixels);  // the drawing surface; re-fits the design area
    Size frameSize() const { return frameSize_; }
    bool hasView() const { return hasView_; }
    void setDesignResolution(Size points, ResolutionPolicy policy);
    // A design `points` high, its width following the window (above), shown whole.
    void setDesignHeight(float points);
    bool designFollowsFrame() const { return designHeight_ > 0; }
    // Posted through the notification centre at the step after the design size changed.
    static constexpr const char* kDesignSizeChanged = "director_design_size_changed";
    Size winSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // Pixels per design point, and where the design area lies in the window (pixels, top-left origin).
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    Rect viewportPixels() const { return viewport_; }
    Vec2 windowToDesign(Vec2 windowPixels) const;
    Vec2 designToWindow(Vec2 designPoint) const;  // the inverse: window pixels, top-left origin

    // ----- frames
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool displayStats() const { return displayStats_; }
    // One frame: runs the scheduler and actions (unless paused), swaps in a
    // scene that was asked for, and drains the release pool.
    void step(float dt);
    // Records what the running scene draws, then what the overlays draw above it.
    void render(DrawList& list);
    // Drawing above every scene (the message boxes hook in here), in the order added.
    using Overlay = std::function<void(DrawList& list)>;
    int addOverlay(Overlay overlay);  // returns an id for removeOverlay
    void removeOverlay(int id);
    unsigned frameCount() const { return frames_; }

    // ----- scenes
    void runWithScene(Scene* scene);
    // Takes effect at the next step; a transition is itself a scene.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_.get(); }
    Scene* nextScene() const { return next_.get(); }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Drops the scene; the front end ends its loop when it sees this.
    void end();
    bool hasEnded() const { return ended_; }

    Scheduler& scheduler();
    ActionManager& actionManager();
    TouchDispatcher& touchDispatcher();
    KeyDispatcher& keyDispatcher();

    // Back to the state of a fresh process (tests only).
    void resetForTesting();

private:
    Director();
    ~Director();
    void fit();
    void followFrame();
    void setNextScene();
    void dropScenes();

    struct OverlayEntry {
        int id;
        Overlay draw;
    };

    Size frameSize_;
    bool hasView_ = false;
    bool designSet_ = false;
    float designHeight_ = 0;  // > 0: the design follows the frame's shape
    bool designChanged_ = false;
    bool stepping_ = false;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    unsigned frames_ = 0;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool paused_ = false;
    bool ended_ = false;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeyDispatcher> keyDispatcher_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
};

}  // namespace engine
