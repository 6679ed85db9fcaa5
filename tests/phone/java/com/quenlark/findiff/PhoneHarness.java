// Plays the phone's renderer thread against libfindiff.so in a real JVM: the
// load entry, the first surface on an EGL context without a window, frames,
// touches on the title screen's start button, the Back and Menu keys, the
// background and the foreground around a lost surface re-created at another
// size, more frames; and, at two moments, the frame read back from the context
// against the software renderer's drawing of the same frame.
//
//   java -Xcheck:jni -Dfindiff.library=libfindiff.so -Dfindiff.probe=libphone_probe.so
//        -Dfindiff.assets=DIR -Dfindiff.work=DIR com.quenlark.findiff.PhoneHarness
//
// Exit code 0 when every check holds, 1 when one fails, 77 when this machine
// can make no EGL context (no Mesa) or has no built asset set.
package com.quenlark.findiff;

import java.io.File;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class PhoneHarness {
    private static final int WIDTH = 960;
    private static final int HEIGHT = 540;
    // The re-created surface comes back at another size, as after a rotation
    // or in a split screen: the design size follows its shape, 320 points high.
    private static final int NEW_WIDTH = 800;
    private static final int NEW_HEIGHT = 600;
    private static final int KEYCODE_BACK = 4;
    private static final int KEYCODE_VOLUME_UP = 24;
    private static final int KEYCODE_MENU = 82;
    private static final String START_BUTTON = "4-1";
    // Long enough for a screen change's fade (half a second) to run out.
    private static final int FADE_FRAMES = 45;

    private static final List<String> failures = new ArrayList<>();
    private static File work;

    public static void main(String[] args) throws InterruptedException {
        work = new File(System.getProperty("findiff.work"));
        work.mkdirs();
        File assets = new File(System.getProperty("findiff.assets"));
        if (!new File(assets, "GameConfiguration.plist").isFile()) skip("no built asset set in " + assets);

        // GLSurfaceView calls its renderer on a thread of its own: so does the harness.
        Thread renderer = new Thread(() -> {
            try {
                playAsRendererThread(assets);
            } catch (Throwable failure) {
                failures.add("the renderer thread threw " + failure);
                failure.printStackTrace();
            }
        }, "GLThread");
        renderer.start();
        renderer.join();

        if (failures.isEmpty()) {
            System.out.println("phone harness: all checks passed");
            return;
        }
        for (String failure : failures) System.err.println("FAILED: " + failure);
        System.exit(1);
    }

    private static void playAsRendererThread(File assets) {
        System.load(System.getProperty("findiff.library"));
        System.load(System.getProperty("findiff.probe"));
        check(PhoneProbe.vmHandedOver(), "the load entry hands the Java VM to the engine");
        PhoneProbe.prepare();
        if (!PhoneProbe.makeContext(WIDTH, HEIGHT)) skip("no EGL context: " + PhoneProbe.contextError());

        File data = new File(work, "files");
        new File(data, "UserDefault.xml").delete();
        GameRenderer.nativeSetFolders(assets.getPath(), data.getPath());
        firstSurfaceStartsTheGame();
        cancelledTouchChangesNothing();
        tapOnStartOpensTheSeasonChooser();
        keysReachTheScreen();
        lostSurfaceInTheBackgroundComesBack();
        endlessTouchDownsStayBounded();
        backOnTheTitleScreenEndsTheGame();
    }

    private static void firstSurfaceStartsTheGame() {
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        GameRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
        List<String> log = takeLog();
        check(log.contains("!!!!!!!!!!!! First Scene:CoverLayer"), "the start-up sequence opens FirstScene: " + log);
        check(log.stream().anyMatch(line -> line.startsWith("phone: drawing with OpenGL ES")),
              "the renderer draws on the GL ES context: " + log);
        checkEqual("CoverLayer", PhoneProbe.screenName(), "the first screen");
        float designWidth = (float) WIDTH / HEIGHT * 320;
        check(Math.abs(PhoneProbe.designWidth() - designWidth) < 0.01f, "design width " + PhoneProbe.designWidth());
        checkEqual(320.0f, PhoneProbe.designHeight(), "design height");
        checkEqual(5, PhoneProbe.storedInteger("magnNum"), "first-launch magnifiers");
        checkEqual(0, PhoneProbe.foregroundPosts(), "no foreground notice at the first surface");

        render(30);
        check(PhoneProbe.texturesInFrame() > 0, "the title screen draws pictures");
        checkEqual(PhoneProbe.texturesInFrame(), PhoneProbe.glTextures(), "pictures on the GL context");
        compareWithSoftware("cover");
    }

    private static void cancelledTouchChangesNothing() {
        float[] start = startButton();
        GameRenderer.nativeTouchesBegin(0, start[0], start[1]);
        render(2);
        GameRenderer.nativeTouchesCancel(new int[] {0}, new float[] {start[0]}, new float[] {start[1]});
        render(FADE_FRAMES);
        checkEqual("CoverLayer", PhoneProbe.screenName(), "a cancelled press on start");
    }

    // A finger down on start, a second one elsewhere, a small move of both, then both up.
    private static void tapOnStartOpensTheSeasonChooser() {
        float[] start = startButton();
        GameRenderer.nativeTouchesBegin(0, start[0], start[1]);
        render(1);
        GameRenderer.nativeTouchesBegin(1, 10, 10);
        GameRenderer.nativeTouchesMove(new int[] {0, 1}, new float[] {start[0] + 1, 12}, new float[] {start[1] + 1, 12});
        render(1);
        GameRenderer.nativeTouchesEnd(1, 12, 12);
        GameRenderer.nativeTouchesEnd(0, start[0] + 1, start[1] + 1);
        render(FADE_FRAMES);
        checkEqual("ChooseSeason", PhoneProbe.screenName(), "the screen after a tap on start");
    }

    private static void keysReachTheScreen() {
        takeLog();
        check(!GameRenderer.nativeKeyDown(KEYCODE_VOLUME_UP), "the volume key stays with the platform");
        check(GameRenderer.nativeKeyDown(KEYCODE_MENU), "the Menu key is the game's");
        render(1);
        check(takeLog().contains("Android- keyMenuClicked!"), "the screen hears Menu");
        check(GameRenderer.nativeKeyDown(KEYCODE_BACK), "the Back key is the game's");
        render(FADE_FRAMES);
        checkEqual("CoverLayer", PhoneProbe.screenName(), "Back on the season chooser");
    }

    // onPause, the EGL context lost while away, onResume: GLSurfaceView makes a
    // new context and calls onSurfaceCreated and onSurfaceChanged again.
    private static void lostSurfaceInTheBackgroundComesBack() {
        render(30);
        int cached = PhoneProbe.cachedTextures();
        check(PhoneProbe.musicPlaying(), "the title music plays before the background");
        takeLog();

        GameRenderer.nativeOnPause();
        GameRenderer.nativeOnPause();
        check(PhoneProbe.directorPaused(), "the director pauses in the background");
        check(!PhoneProbe.musicPlaying(), "the music pauses in the background");
        checkEqual(1L, takeLog().stream().filter(line -> line.equals("phone: to the background")).count(),
                   "background reports for two onPause calls");
        // Events queued before the pause run after it: a tap on start and Back
        // on the title would leave the title and end the game from the background.
        float[] start = startButton();
        GameRenderer.nativeTouchesBegin(0, start[0], start[1]);
        GameRenderer.nativeTouchesEnd(0, start[0], start[1]);
        check(GameRenderer.nativeKeyDown(KEYCODE_BACK), "Back in the background stays the game's key");
        checkEqual(0, PhoneProbe.touchesDown(), "touches down in the background");

        PhoneProbe.rememberTextureRevisions();
        PhoneProbe.loseContext();
        if (!PhoneProbe.makeContext(NEW_WIDTH, NEW_HEIGHT)) {
            failures.add("no second EGL context: " + PhoneProbe.contextError());
            return;
        }
        GameRenderer.nativeInit(NEW_WIDTH, NEW_HEIGHT);
        GameRenderer.nativeSurfaceChanged(NEW_WIDTH, NEW_HEIGHT);
        GameRenderer.nativeOnResume();
        GameRenderer.nativeOnResume();
        List<String> log = takeLog();
        checkEqual(1, PhoneProbe.foregroundPosts(), "event_come_to_foreground posts");
        checkEqual(cached, PhoneProbe.texturesDecodedAgain(), "textures decoded again from their files");
        check(log.stream().anyMatch(line -> line.startsWith("surface re-created: shaders rebuilt")),
              "the renderer is set up on the new context: " + log);
        for (String line : log) check(!line.startsWith("!!!!!!!!!!!! First Scene:"), "no second start-up: " + line);
        checkEqual(1L, log.stream().filter(line -> line.equals("phone: back to the foreground")).count(),
                   "foreground reports for two onResume calls");
        check(!PhoneProbe.directorPaused(), "the director resumes");
        check(PhoneProbe.musicPlaying(), "the music resumes");
        checkEqual("CoverLayer", PhoneProbe.screenName(), "the screen stays");
        checkEqual((float) NEW_WIDTH, PhoneProbe.frameWidth(), "frame width after the surface changed");
        checkEqual((float) NEW_HEIGHT, PhoneProbe.frameHeight(), "frame height after the surface changed");
        checkEqual(320.0f, PhoneProbe.designHeight(), "the design height stays");
        float newDesignWidth = (float) NEW_WIDTH / NEW_HEIGHT * 320;
        check(Math.abs(PhoneProbe.designWidth() - newDesignWidth) < 0.01f,
              "the design width follows the new surface: " + PhoneProbe.designWidth());

        render(30);
        // The new context holds exactly what has been drawn on it: the title screen's pictures.
        check(PhoneProbe.texturesInFrame() > 0, "the title screen draws pictures");
        checkEqual(PhoneProbe.texturesInFrame(), PhoneProbe.glTextures(), "pictures on the new GL context");
        compareWithSoftware("recreated");
    }

    // Fingers that go down and never up: at most ten are kept, and the next pause cancels them.
    private static void endlessTouchDownsStayBounded() {
        long began = System.nanoTime();
        for (int id = 100; id < 100100; ++id) GameRenderer.nativeTouchesBegin(id, 2, 2);
        double downs = (System.nanoTime() - began) / 1e9;
        checkEqual(10, PhoneProbe.touchesDown(), "touches down after 100,000 that never ended");
        began = System.nanoTime();
        GameRenderer.nativeOnPause();
        double pause = (System.nanoTime() - began) / 1e9;
        checkEqual(0, PhoneProbe.touchesDown(), "touches down after the pause");
        GameRenderer.nativeOnResume();
        System.out.printf("phone harness: 100,000 touch-downs in %.3f s, the pause after them in %.3f s%n", downs, pause);
        render(2);
        checkEqual("CoverLayer", PhoneProbe.screenName(), "the title after fingers in its corner");
    }

    private static void backOnTheTitleScreenEndsTheGame() {
        check(GameRenderer.nativeKeyDown(KEYCODE_BACK), "the Back key is the game's");
        boolean running = true;
        for (int frame = 0; frame < 5 && running; ++frame) running = GameRenderer.nativeRender();
        check(!running, "nativeRender reports the end after Back on the title screen");
    }

    private static float[] startButton() {
        float[] start = PhoneProbe.pixelsOf(START_BUTTON);
        if (start == null) throw new IllegalStateException("the title screen has no start button at " + START_BUTTON);
        return start;
    }

    private static void render(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (!GameRenderer.nativeRender()) {
                failures.add("nativeRender reported the end of the game unasked");
                return;
            }
        }
    }

    private static void compareWithSoftware(String moment) {
        String difference = PhoneProbe.compareWithSoftware(new File(work, moment).getPath());
        check(difference.isEmpty(), "the GL frame (" + moment + ") against the software renderer's: " + difference);
    }

    private static List<String> takeLog() {
        return new ArrayList<>(Arrays.asList(PhoneProbe.takeLog()));
    }

    private static void skip(String why) {
        System.out.println("phone harness skipped: " + why);
        System.exit(77);
    }

    private static void check(boolean condition, String what) {
        if (!condition) failures.add(what);
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }
}
