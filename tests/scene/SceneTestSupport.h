// Shared fixture and recorders for the scene tests: a fresh director per test
// (a 1136 x 640 window showing a 568 x 320 design) and nodes that log their
// lifecycle calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace scenetest {

using Journal = std::vector<std::string>;

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& director = engine::Director::shared();
        director.resetForTesting();
        director.setFrameSize({1136, 640});
        director.setDesignResolution({568, 320}, engine::ResolutionPolicy::ShowAll);
    }
    void TearDown() override { engine::Director::shared().resetForTesting(); }

    static void stepFrames(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) engine::Director::shared().step(dt);
    }
};

// Logs "<name>:<callback>" for every lifecycle call.
template <class Base>
class Recorder : public Base {
public:
    static Recorder* create(std::string name, Journal& journal) {
        auto* node = new Recorder(std::move(name), journal);
        return static_cast<Recorder*>(node->autorelease());
    }
    void onEnter() override { Base::onEnter(); note("enter"); }
    void onEnterTransitionDidFinish() override { Base::onEnterTransitionDidFinish(); note("enterDone"); }
    void onExitTransitionDidStart() override { Base::onExitTransitionDidStart(); note("exitStart"); }
    void onExit() override { Base::onExit(); note("exit"); }
    void cleanup() override { Base::cleanup(); note("cleanup"); }

private:
    Recorder(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void note(const char* what) { journal_.push_back(name_ + ":" + what); }

    std::string name_;
    Journal& journal_;
};

using RecordingNode = Recorder<engine::Node>;
using RecordingScene = Recorder<engine::Scene>;

}  // namespace scenetest
