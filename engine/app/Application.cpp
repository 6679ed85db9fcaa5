/*
 * Keeps a pointer to the one application object, set by the constructor and cleared by the
 * destructor; a second object while the first lives trips the assertion.
 */
#include "engine/app/Application.h"

#include "engine/base/Assert.h"

namespace engine {

namespace {
Application* instance = nullptr;
}

Application* Application::shared() { return instance; }

const std::string& Application::windowTitle() const {
    // Static because the caller gets a reference that must outlive the call.
    static const std::string none;
    return none;
}

Application::Application() {
    ENGINE_ASSERT(instance == nullptr);
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

void Application::tellSurfaceRecreated() {
    if (instance) instance->applicationDidRecreateSurface();
}

}  // namespace engine
