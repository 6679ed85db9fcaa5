// The phone front end: the game on the GL ES 2.0 surface of the phone's Java
// side (a GLSurfaceView and its renderer thread on Android).
//
// Platform: Android through JNI (jni/native holds the entries the Java side
// calls, each a line or two into this class; jni/native/PhoneEntries.h names
// their Java signatures). Rendering: the engine's GL renderer on the context
// the Java side makes current, its entry points taken from libGLESv2 at run
// time. Audio: none yet (the silent backend keeps the player's state, so the
// game's rules are the same).
//
// Input: touches in surface pixels, top-left origin, one id per pointer as
// MotionEvent gives them; the Back and Menu keys by Android key code (other
// keys stay with the platform). Going to the background pauses the director
// and the music; coming back resumes both. A touch still down when the app
// goes to the background is cancelled; touches and keys that arrive while it
// is away (events queued before the pause) are ignored.
//
// Time: each frame steps the director by the time since the previous frame,
// at most 0.1 s (the platform paces frames at the display's rate); a fixed
// step instead when one is set (tests compare frames of a known moment).
//
// Threads: every call comes from the renderer thread, the game's one thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/app/HostState.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/gles2/GlRenderer.h"

namespace phone {

// Android's key codes (android.view.KeyEvent) for the two keys the game takes.
inline constexpr int kKeyCodeBack = 4;
inline constexpr int kKeyCodeMenu = 82;

class PhoneFrontEnd {
public:
    // The one front end of the process (the platform's, created on first use).
    static PhoneFrontEnd& shared();

    // Where the unpacked assets are and where progress is saved (the app's
    // files folder). Taken at the first surface; later calls change nothing.
    void setFolders(std::filesystem::path assets, std::filesystem::path data);
    // The system's locale ("en-GB"), which the game's language follows unless
    // the player chose one. Taken at the first surface, like the folders.
    void setSystemLocale(std::string locale);

    // The renderer thread made a drawing surface, its context current. The
    // first one launches the game at that size; a later one is a re-created
    // surface after a lost context (engine/render/gles2/SurfaceRecreation.h).
    void surfaceCreated(int width, int height);
    // The surface has a new size in pixels (rotation, a split screen).
    void surfaceChanged(int width, int height);
    // One frame: the director's step, then the frame drawn on the current
    // context. False once the game has ended (or never started): the Java
    // side finishes the activity.
    bool drawFrame();

    void touch(engine::TouchPhase phase, int id, float x, float y);
    // True when the key was the game's (Back, Menu).
    bool keyDown(int androidKeyCode);
    void enterBackground();
    void enterForeground();

    // A fixed time step per frame in seconds (0: the time between frames).
    void setFixedStep(double seconds) { host_.setFixedStep(seconds); }
    bool hasLaunched() const { return application_ != nullptr; }
    bool isInBackground() const { return host_.inBackground(); }
    engine::GlRenderer& renderer() { return renderer_; }
    // The frame last drawn, as a draw list (tests draw it again in software).
    const engine::FrameStep& frames() const { return frames_; }

private:
    PhoneFrontEnd() = default;
    void launch(int width, int height);
    bool initializeRenderer();
    float nextStep();
    bool takesInput() const;

    engine::LaunchOptions options_;
    std::unique_ptr<engine::Application> application_;
    engine::GlRenderer renderer_;
    engine::FrameStep frames_;
    std::chrono::steady_clock::time_point lastFrame_{};
    engine::HostState host_;
    bool launchFailed_ = false;
};

}  // namespace phone
