// Draws the front message box of MessageBoxQueue over the running scene and
// makes it modal: while a box is queued, every touch and key goes to it (the
// touch handler comes before all others and swallows, the key interceptor
// takes Back and Menu). Lifting a finger over OK that went down on OK
// dismisses the box; the next queued box, if any, shows at once.
//
// The box is a dimmed screen with a panel: the title, the text wrapped to the
// panel's width and an OK button. Its look is a MessageBoxStyle: plain fills
// by default, or pictures the application names at start-up (a panel whose
// corners keep their size, a ribbon behind the title, a button). Text uses the CJK font "fonts/wqy-microhei.ttc"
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

// How boxes look. A picture that is not named, or does not load, is drawn as
// the plain fill of the default style.
struct MessageBoxStyle {
    std::string panelPicture;   // stretched over the panel, its corners kept
    float panelCorner = 0;      // points of each picture edge kept unstretched
    std::string ribbonPicture;  // behind the title, across the panel's top edge
    std::string buttonPicture;  // the OK button (darkened while pressed)
    Color4B titleColor{255, 218, 120, 255}, textColor{240, 240, 240, 255}, buttonTextColor{240, 240, 240, 255};
    bool centreText = false;
};

class MessageBoxOverlay : public TouchHandler {
public:
    static MessageBoxOverlay& shared();
    ~MessageBoxOverlay() override;

    // Hooks into the director's overlays, touch and key dispatch. Call again
    // after the director was reset; attaching twice changes nothing.
    void attach();
    void detach();

    // Takes effect with the next box drawn.
    void setStyle(MessageBoxStyle style);
    const MessageBoxStyle& style() const { return style_; }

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
    void loadStylePictures();
    void drawPanel(DrawList& list) const;
    void drawButton(DrawList& list) const;

    MessageBoxStyle style_;
    RefPtr<Texture> panelPicture_, ribbonPicture_, buttonPicture_;

    int overlayId_ = 0;
    unsigned fontSearch_ = ~0u;  // the file search the font was last looked for in
    std::string fontPath_;       // where that search found it ("" for nowhere)
    std::unique_ptr<TrueTypeFont> font_;
    // The box laid out last, to lay out again only when the front box changes.
    std::string laidOutTitle_, laidOutText_;
    Size laidOutFor_;
    bool laidOut_ = false;
    Rect panel_, button_, title_, ribbon_, body_, okLabel_;
    RefPtr<Texture> titleTexture_, bodyTexture_, okTexture_;
    bool pressedOnButton_ = false;
    bool fingerOnButton_ = false;
};

}  // namespace engine
