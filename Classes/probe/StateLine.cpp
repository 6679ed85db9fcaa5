// The probe's one-line summary of the running screen, in window pixels.
#include <cstdio>
#include <string>

#include "Classes/probe/Probe.h"
#include "engine/scene/Director.h"

namespace probe {

namespace {

// Composes one line of text about the running scene: the screen's name, the window size and, when
// the screen has a round, its counters, picture boxes and button positions. stateLine finds the
// screen and its round, and playPart appends the pieces that exist at that moment. Positions go
// from layer to world coordinates with toWorld or worldBox, then through pixels into window
// coordinates.
const char* kindName(Screen kind) {
    switch (kind) {
    case Screen::None: return "None";
    case Screen::Cover: return "Cover";
    case Screen::Seasons: return "Seasons";
    case Screen::ModeMenu: return "ModeMenu";
    case Screen::Stages: return "Stages";
    case Screen::LevelGrid: return "LevelGrid";
    case Screen::Play: return "Play";
    case Screen::Result: return "Result";
    case Screen::Other: return "Other";
    }
    // Reached only by a value outside the listed enumerators. With no default label above, a
    // compiler can still warn about an enumerator without a case.
    return "Other";
}

std::string pixels(engine::Vec2 worldPoint) {
    const engine::Vec2 window = engine::Director::shared().designToWindow(worldPoint);
    char text[32];
    // Rounds to whole numbers without a decimal point, so 12.6 and 40.2 become "13,40".
    std::snprintf(text, sizeof text, "%.0f,%.0f", window.x, window.y);
    return text;
}

// Left, top, right, bottom.
std::string pixelBox(const engine::Node& layer, const engine::Rect& layerBox) {
    // The top edge is maxY because y grows upward in the layer; the bottom edge below is minY.
    const engine::Vec2 topLeft = toWorld(layer, {layerBox.minX(), layerBox.maxY()});
    const engine::Vec2 bottomRight = toWorld(layer, {layerBox.maxX(), layerBox.minY()});
    return pixels(topLeft) + "," + pixels(bottomRight);
}

std::string middle(const engine::Node& node) {
    const engine::Rect box = worldBox(node);
    return pixels({box.midX(), box.midY()});
}

std::string playPart(engine::Node& layer, const play::Round& played) {
    const PlayView view = playView(layer);
    std::string line = " pair " + std::to_string(played.pictureCounter()) + "/" +
                       std::to_string(played.picturesPerLevel()) + " found " + std::to_string(played.foundCount()) +
                       "/" + std::to_string(played.diffCount()) + " seconds " +
                       std::to_string(played.remainingSeconds()) + " paused " + (view.paused ? "yes" : "no") +
                       " taps " + (view.takesTaps ? "yes" : "no");
    // Both boxes are pointers that may be null, so the part is written only when the pair is
    // complete.
    if (view.leftPicture && view.rightPicture)
        line += " pictures " + pixelBox(layer, *view.leftPicture) + " " + pixelBox(layer, *view.rightPicture);
    const std::vector<Difference> live = liveDifferences(layer);
    if (!live.empty()) line += " diff " + pixels(toWorld(layer, {live.front().right.midX(), live.front().right.midY()}));
    // Continue is looked for first, so the line names at most one of the two buttons.
    if (engine::Node* resume = button(layer, Role::Continue))
        line += " continue " + middle(*resume);
    else if (engine::Node* pause = button(layer, Role::Pause))
        line += " pause " + middle(*pause);
    return line;
}

}  // namespace

std::string stateLine() {
    engine::Node* shown = screen();
    const engine::Size frame = engine::Director::shared().frameSize();
    std::string line = std::string("screen ") + kindName(screenKind(shown)) + " window " +
                       std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height));
    // Without a screen or a round the line ends after the window size.
    if (shown)
        if (const play::Round* played = round(*shown)) line += playPart(*shown, *played);
    return line;
}

}  // namespace probe
