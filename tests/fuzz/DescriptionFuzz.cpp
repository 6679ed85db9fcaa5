// The description builder on any property list, with the game's real assets:
// the document's dictionary is put in the configuration as a screen, the
// screen is built (as the class its "Instance" names when that is a
// registered screen, else as a plain layer), a frame is drawn through the
// software renderer, a tap is delivered and two more frames run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "addon/CKClassFactory.h"
#include "addon/CKScene.h"
#include "addon/GameConfiguration.h"
#include "addon/NodeGroup.h"
#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/plist/Plist.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr const char* kScreenName = "FuzzScreen";
constexpr float kFrameSeconds = 1.0f / 60;
// A small window: the whole design drawn at a quarter of the desktop's pixels.
const engine::Size kWindow{284, 160};

std::unique_ptr<engine::Application> application;
engine::Size designSize;
engine::ResolutionPolicy policy;

std::string screenClassOf(engine::Dictionary& description) {
    std::string kind = GameConfiguration::stringForKey(&description, "Instance", "Layer");
    if (kind.find('-') != std::string::npos) return "Layer";
    engine::RefPtr<engine::Ref> probe(CKClassFactory::sharedClassFactory()->getClassByName(kind));
    return dynamic_cast<engine::Layer*>(probe.get()) ? kind : "Layer";
}

// Back to the state the launch left, so every input starts alike.
void resetDirector() {
    engine::Director& director = engine::Director::shared();
    director.resetForTesting();
    director.setFrameSize(kWindow);
    director.setDesignResolution(designSize, policy);
    engine::FrameStep::attachMessageBoxes();
    engine::MessageBoxQueue::shared().clear();
    NodeGroup::removeAllGroups();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    engine::LaunchOptions options;
    options.assetsFolder = FINDIFF_ASSETS_DIR;
    options.dataFolder = fuzz::scratchFolder("description");
    options.windowSize = kWindow;
    options.headless = true;
    std::string error;
    application = engine::launchApplication(options, error);
    if (!application) {
        std::fprintf(stderr, "the game does not launch from %s: %s\n", FINDIFF_ASSETS_DIR, error.c_str());
        std::abort();
    }
    designSize = engine::Director::shared().winSize();
    policy = engine::Director::shared().resolutionPolicy();
    resetDirector();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PlistResult parsed = engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size));
    auto* description = dynamic_cast<engine::Dictionary*>(parsed.root.get());
    if (!description) return 0;
    engine::Dictionary* configuration = GameConfiguration::sharedInstance()->root();
    configuration->set(kScreenName, description);

    engine::Director& director = engine::Director::shared();
    static engine::SoftwareRenderer renderer;
    engine::FrameStep frame;
    director.runWithScene(CKScene::scene(screenClassOf(*description) + "-" + kScreenName));
    frame.advance(kFrameSeconds);
    FUZZ_CHECK(engine::FrameStep::present(renderer, frame.list()));

    // A tap somewhere the input decides, as a mouse reports it.
    const engine::Vec2 at{float(size * 37 % unsigned(kWindow.width)), float(size * 17 % unsigned(kWindow.height))};
    director.touchDispatcher().handleWindowTouch(engine::TouchPhase::Began, 0, at);
    frame.advance(kFrameSeconds);
    director.touchDispatcher().handleWindowTouch(engine::TouchPhase::Ended, 0, at);
    frame.advance(kFrameSeconds);
    FUZZ_CHECK(engine::FrameStep::present(renderer, frame.list()));

    configuration->remove(kScreenName);
    resetDirector();
    return 0;
}
