// Shared fixture and recorders for the scene tests: a fresh director per test
// (DirectorFixture) and nodes that log their lifecycle calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace scenetest {

using Journal = std::vector<std::string>;

class DirectorTest : public DirectorFixture {};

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
