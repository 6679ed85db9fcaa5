// Loads libfindiff.so into this JVM and calls its two platform entries: the
// load entry (through System.load) and the surface-creation entry, first to
// start the game and then as after a lost GL context.
package com.quenlark.findiff;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;

public final class SurfaceTest {
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws IOException {
        File folder = new File(System.getProperty("findiff.work"));
        prepareFolder(folder);

        System.load(System.getProperty("findiff.library"));
        System.load(System.getProperty("findiff.probe"));
        check(SurfaceProbe.vmHandedOver(), "the load entry hands the Java VM to the engine");
        SurfaceProbe.prepare(folder.getPath());
        checkEqual(4, SurfaceProbe.texturePixelWidth("picture.png"), "a picture loaded before the surface");

        firstSurfaceStartsTheGame();
        writePicture(new File(folder, "picture.png"), 8);
        secondSurfaceRestoresWithoutRestarting();

        if (failures.isEmpty()) {
            System.out.println("surface entry Java test: all checks passed");
            return;
        }
        for (String failure : failures) System.err.println("FAILED: " + failure);
        System.exit(1);
    }

    private static void firstSurfaceStartsTheGame() {
        GameRenderer.nativeInit(800, 480);
        List<String> log = Arrays.asList(SurfaceProbe.takeLog());
        check(log.contains("!!!!!!!!!!!! First Scene:Layer-Probe"), "the start-up sequence opens FirstScene: " + log);
        checkEqual("Probe", SurfaceProbe.screenName(), "the first screen");
        check(Math.abs(SurfaceProbe.designWidth() - 533.333f) < 0.01f, "design width " + SurfaceProbe.designWidth());
        checkEqual(320.0f, SurfaceProbe.designHeight(), "design height");
        checkEqual(5, SurfaceProbe.storedInteger("magnNum"), "first-launch magnifiers");
        checkEqual(0, SurfaceProbe.foregroundPosts(), "no foreground notice at the first surface");
    }

    private static void secondSurfaceRestoresWithoutRestarting() {
        GameRenderer.nativeInit(800, 480);
        List<String> log = Arrays.asList(SurfaceProbe.takeLog());
        checkEqual(1, SurfaceProbe.foregroundPosts(), "event_come_to_foreground posts");
        checkEqual(8, SurfaceProbe.texturePixelWidth("picture.png"), "the picture is loaded again from its file");
        for (String line : log) check(!line.startsWith("!!!!!!!!!!!! First Scene:"), "no second start-up: " + line);
        checkEqual("Probe", SurfaceProbe.screenName(), "the screen stays");
    }

    private static void prepareFolder(File folder) throws IOException {
        folder.mkdirs();
        new File(folder, "UserDefault.xml").delete();
        String configuration = "<plist version=\"1.0\"><dict>"
            + "<key>FirstScene</key><string>Layer-Probe</string>"
            + "<key>Probe</key><dict><key>Node1</key><dict><key>Instance</key><string>ColorLayer</string>"
            + "<key>Color</key><string>10,20,30,255</string><key>Tag</key><integer>3</integer></dict></dict>"
            + "</dict></plist>";
        Files.write(new File(folder, "GameConfiguration.plist").toPath(), configuration.getBytes(StandardCharsets.UTF_8));
        writePicture(new File(folder, "picture.png"), 4);
    }

    private static void writePicture(File file, int size) throws IOException {
        BufferedImage image = new BufferedImage(size, size, BufferedImage.TYPE_INT_ARGB);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) image.setRGB(x, y, 0xFF336699);
        if (!ImageIO.write(image, "png", file)) throw new IOException("no PNG writer");
    }

    private static void check(boolean condition, String what) {
        if (!condition) failures.add(what);
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }
}
