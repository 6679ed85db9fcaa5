// Draws the front message box of MessageBoxQueue over the running scene and
// makes it modal: while a box is queued, every touch and key goes to it (the
// touch handler comes before all others and swallows, the key interceptor
// takes Back and Menu). Lifting a finger over OK that went down on OK
// dismisses the box; the next queued box, if any, shows at once.
//
// The box is a dimmed screen with a panel: the title, the text wrapped to the
// panel's width and an OK button. Text uses the CJK font "fonts/wqy-microhei.ttc"
// from the resources, else the system's copy; without a font the panel is
// drawn without text (logged once).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawList;
class TrueTypeFont;

constexpr int kMessageBoxTouchPriority = -0x7fffffff;

class MessageBoxOverlay : public TouchHandler {
public:
    static MessageBoxOverlay& shared();
    ~MessageBoxOverlay() override;

    // Hooks into the director's overlays, touch and key dispatch. Call again
    // after the director was reset; attaching twice changes nothing.
    void attach();
    void detach();

    bool isShowing() const;
    // The layout of the front box, in design points (empty when none shows).
    Rect panelRect();
    Rect okButtonRect();

    void draw(DrawList& list);
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    MessageBoxOverlay();
    void layout();
    const TrueTypeFont* font();

    int overlayId_ = 0;
    bool fontTried_ = false;
    std::unique_ptr<TrueTypeFont> font_;
    // The box laid out last, to lay out again only when the front box changes.
    std::string laidOutTitle_, laidOutText_;
    Size laidOutFor_;
    bool laidOut_ = false;
    Rect panel_, button_, title_, body_, okLabel_;
    RefPtr<Texture> titleTexture_, bodyTexture_, okTexture_;
    bool pressedOnButton_ = false;
    bool fingerOnButton_ = false;
};

}  // namespace engine
