// A scene change that fades through a colour: during the first half the
// outgoing scene is covered by the colour, during the second half the colour
// uncovers the incoming scene; then the director runs the incoming scene.
//
// Lifecycle order: outgoing onExitTransitionDidStart and incoming onEnter when
// the transition starts; outgoing onExit (and clean-up) and incoming
// onEnterTransitionDidFinish when it ends. Touches and keys are off meanwhile.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    // The outgoing scene is the director's running scene at the time of the call.
    static TransitionFade* create(float duration, Scene* incoming, Color3B color = {0, 0, 0});

    Scene* incomingScene() const { return incoming_.get(); }
    Scene* outgoingScene() const { return outgoing_.get(); }
    float duration() const { return duration_; }
    bool isTransition() const override { return true; }
    // True once the fade has run its course and the incoming scene was asked for.
    bool isFinished() const { return finished_; }
    // The director runs another scene in place of the incoming one, which
    // then leaves with this transition instead of taking over.
    void cancelHandOver() { finished_ = false; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;

private:
    TransitionFade(float duration, Scene* incoming, Color3B color);
    void hideOutgoingShowIncoming();
    void finish();

    float duration_;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    Color3B color_;
    RefPtr<Node> cover_;  // the colour quad above both scenes
    bool finished_ = false;
};

}  // namespace engine
