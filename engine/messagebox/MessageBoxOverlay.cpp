/*
 * Shows the front box of MessageBoxQueue over the scene and removes it when its OK button is
 * pressed and released. attach registers a draw callback, a swallowing touch handler and a key
 * interceptor with the director. Drawing and touches both go through layout, which turns box,
 * style and window size into textures and rectangles and keeps them until one of these changes. A
 * box leaves the queue when a touch that began on the button also ends there.
 */
#include "engine/messagebox/MessageBoxOverlay.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/nodes/primitives/Primitives.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/TrueTypeFont.h"

namespace engine {
namespace {

constexpr float kPadding = 12, kGap = 10;
constexpr float kTitlePoints = 16, kTextPoints = 13, kButtonPoints = 14;
constexpr Size kButtonSize{84, 28};
constexpr Color4B kDim{0, 0, 0, 140}, kPanel{38, 40, 52, 245}, kBorder{205, 208, 220, 255};
constexpr Color4B kButton{64, 110, 200, 255}, kButtonPressed{104, 150, 235, 255};
constexpr const char* kFontResource = "fonts/wqy-microhei.ttc";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Corners go bottom-left, bottom-right, top-left, top-right, the order the other quads here use
// too.
void fillRect(DrawList& list, Rect r, Color4B color) {
    const Vec2 p[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    const DrawVertex corners[4] = {{p[0].x, p[0].y, 0, 0, color}, {p[1].x, p[1].y, 0, 0, color},
                                   {p[2].x, p[2].y, 0, 0, color}, {p[3].x, p[3].y, 0, 0, color}};
    list.addQuad(nullptr, BlendFunc::alphaBlend(), corners);
}

// The second texture coordinate runs from 1 at the bottom edge to 0 at the top, because y grows
// upwards here while the picture's rows start at its top. A missing texture draws nothing, so
// callers need not check their labels.
void drawTexture(DrawList& list, const Texture* texture, Rect r, Color4B color) {
    if (!texture) return;
    const DrawVertex corners[4] = {{r.minX(), r.minY(), 0, 1, color}, {r.maxX(), r.minY(), 1, 1, color},
                                   {r.minX(), r.maxY(), 0, 0, color}, {r.maxX(), r.maxY(), 1, 0, color}};
    list.addQuad(texture, BlendFunc::alphaBlend(), corners);
}

// The picture over `r`, its `corner` points at each edge drawn at their own size.
void drawFramed(DrawList& list, const Texture& texture, Rect r, float corner, Color4B color) {
    const Size size = texture.contentSize();
    // Half of each side is the limit, or opposite corners would overlap. A corner of 20 in a
    // rectangle 30 wide becomes 15, which leaves the middle column no width.
    const float c = std::min({corner, size.width / 2, size.height / 2, r.size.width / 2, r.size.height / 2});
    const float xs[4] = {r.minX(), r.minX() + c, r.maxX() - c, r.maxX()};
    // The cuts in the picture that match xs: for a picture 100 wide and c at 20 they are 0, 0.2,
    // 0.8 and 1.
    const float us[4] = {0, c / size.width, 1 - c / size.width, 1};
    const float ys[4] = {r.minY(), r.minY() + c, r.maxY() - c, r.maxY()};
    const float vs[4] = {1, 1 - c / size.height, c / size.height, 0};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const DrawVertex corners[4] = {{xs[column], ys[row], us[column], vs[row], color},
                                           {xs[column + 1], ys[row], us[column + 1], vs[row], color},
                                           {xs[column], ys[row + 1], us[column], vs[row + 1], color},
                                           {xs[column + 1], ys[row + 1], us[column + 1], vs[row + 1], color}};
            list.addQuad(&texture, BlendFunc::alphaBlend(), corners);
        }
}

Size sizeOf(const RefPtr<Texture>& texture) { return texture ? texture->contentSize() : Size{}; }

// A null result selects the plain drawing in drawPanel and drawButton, or leaves out the ribbon.
RefPtr<Texture> pictureNamed(const std::string& name) {
    return name.empty() ? nullptr : RefPtr<Texture>(TextureCache::shared().addImage(name));
}

constexpr Color4B kWhite{255, 255, 255, 255}, kPressedTint{190, 190, 190, 255};

}  // namespace

MessageBoxOverlay& MessageBoxOverlay::shared() {
    static MessageBoxOverlay overlay;
    return overlay;
}

// The director must outlive the overlay (its destructor leaves the dispatcher).
MessageBoxOverlay::MessageBoxOverlay() { Director::shared(); }
MessageBoxOverlay::~MessageBoxOverlay() = default;

void MessageBoxOverlay::attach() {
    // Attaching twice would otherwise leave a first draw callback registered with its id lost.
    detach();
    Director& director = Director::shared();
    overlayId_ = director.addOverlay([this](DrawList& list) { draw(list); });
    director.touchDispatcher().addTargetedHandler(this, kMessageBoxTouchPriority, true);
    // Answers true for every key while a box waits, and false once the queue is empty.
    director.keyDispatcher().setInterceptor([this](Key) { return isShowing(); });
}

void MessageBoxOverlay::detach() {
    Director& director = Director::shared();
    if (overlayId_) director.removeOverlay(overlayId_);
    overlayId_ = 0;
    director.touchDispatcher().removeHandler(this);
    director.keyDispatcher().setInterceptor({});
    pressedOnButton_ = fingerOnButton_ = false;
}

void MessageBoxOverlay::setStyle(MessageBoxStyle style) {
    style_ = std::move(style);
    // Fetched again by the next layout, which the cleared laidOut_ forces even when box and window
    // are unchanged.
    panelPicture_ = ribbonPicture_ = buttonPicture_ = nullptr;
    laidOut_ = false;
}

void MessageBoxOverlay::loadStylePictures() {
    // A picture that stayed null is asked for again at the next full layout.
    if (!panelPicture_) panelPicture_ = pictureNamed(style_.panelPicture);
    if (!ribbonPicture_) ribbonPicture_ = pictureNamed(style_.ribbonPicture);
    if (!buttonPicture_) buttonPicture_ = pictureNamed(style_.buttonPicture);
}

bool MessageBoxOverlay::isShowing() const { return !MessageBoxQueue::shared().empty(); }

// Looked for again when the file search changes (a new launch, another language);
// loaded again only when that finds another file.
const TrueTypeFont* MessageBoxOverlay::font() {
    const unsigned search = FileUtils::shared().searchGeneration();
    // This also returns a null font from an earlier failed search, so the files are not tried, nor
    // the message logged, on every layout.
    if (search == fontSearch_) return font_.get();
    fontSearch_ = search;
    const std::string path = FileUtils::shared().fullPath(kFontResource);
    // fontPath_ holds the searched path even when the system font was loaded instead, so an
    // unchanged search result keeps that font.
    if (font_ && path == fontPath_) return font_.get();
    fontPath_ = path;
    font_ = path.empty() ? nullptr : TrueTypeFont::load(path);
    if (!font_) font_ = TrueTypeFont::load(kSystemFont);
    if (!font_) log("MessageBox: no font found (%s); boxes are drawn without text", kFontResource);
    return font_.get();
}

// Works in design points with y upwards. The early return matters: this is called for each draw
// and for touches on the box, and wrapping and rendering the text again each time would be
// wasteful.
void MessageBoxOverlay::layout() {
    const MessageBoxRequest* box = MessageBoxQueue::shared().front();
    const Size win = Director::shared().winSize();
    if (!box) { laidOut_ = false; return; }
    if (laidOut_ && box->title == laidOutTitle_ && box->text == laidOutText_ && win == laidOutFor_) return;
    laidOut_ = true;
    laidOutTitle_ = box->title;
    laidOutText_ = box->text;
    laidOutFor_ = win;

    loadStylePictures();
    // A window 480 wide gives a panel of 380, one 320 wide gives 296; the text is 24 narrower.
    const float panelWidth = std::min(win.width - 2 * kPadding, 380.0f);
    const float textWidth = panelWidth - 2 * kPadding;
    const Size buttonSize = buttonPicture_ ? sizeOf(buttonPicture_) : kButtonSize;
    // A ribbon lies across the panel's top edge, a quarter of it above.
    const Size ribbonSize = sizeOf(ribbonPicture_);
    const float overhang = ribbonSize.height / 4;
    titleTexture_ = bodyTexture_ = okTexture_ = nullptr;
    if (const TrueTypeFont* f = font()) {
        // The font works in pixels, the layout in points: sizes and widths are multiplied going
        // in, and the line height is divided coming back.
        const float px = kPixelsPerPoint;
        titleTexture_ = f->render(f->wrap(box->title, kTitlePoints * px, textWidth * px), kTitlePoints * px, true);
        std::vector<std::string> lines = f->wrap(box->text, kTextPoints * px, textWidth * px);
        // Keep the panel on the screen: as many lines as fit.
        const float titleBand = std::max(sizeOf(titleTexture_).height + kPadding, ribbonSize.height - overhang);
        const float room = win.height - 2 * kPadding - overhang - titleBand - buttonSize.height - 2 * kGap - kPadding;
        // At least one line, which also keeps a negative room from being converted to an unsigned
        // count.
        const auto fitting = std::size_t(std::max(1.0f, room / (f->lineHeight(kTextPoints * px) / px)));
        if (lines.size() > fitting) lines.resize(fitting);
        bodyTexture_ = f->render(lines, kTextPoints * px, style_.centreText);
        okTexture_ = f->render({"OK"}, kButtonPoints * px, true);
    }
    const Size titleSize = sizeOf(titleTexture_), bodySize = sizeOf(bodyTexture_);
    // Worked out again outside the font block, because without a font there is no title texture
    // and the band still needs a height.
    const float titleBand = std::max(titleSize.height + kPadding, ribbonSize.height - overhang);
    const float height = titleBand + kGap + bodySize.height + kGap + buttonSize.height + kPadding;
    // The overhang is counted in, so panel and ribbon are centred together.
    panel_ = {(win.width - panelWidth) / 2, (win.height - height - overhang) / 2, panelWidth, height};
    button_ = {panel_.midX() - buttonSize.width / 2, panel_.minY() + kPadding, buttonSize.width, buttonSize.height};
    const float ribbonWidth = std::min(panelWidth, std::max(ribbonSize.width, titleSize.width + 2 * kPadding));
    // A ribbon 40 high reaches 10 above the panel's top edge and 30 below it.
    ribbon_ = {panel_.midX() - ribbonWidth / 2, panel_.maxY() + overhang - ribbonSize.height, ribbonWidth, ribbonSize.height};
    const float titleMidY = ribbonPicture_ ? ribbon_.midY() : panel_.maxY() - kPadding - titleSize.height / 2;
    title_ = {panel_.midX() - titleSize.width / 2, titleMidY - titleSize.height / 2, titleSize.width, titleSize.height};
    const float bodyX = style_.centreText ? panel_.midX() - bodySize.width / 2 : panel_.minX() + kPadding;
    body_ = {bodyX, panel_.maxY() - titleBand - kGap - bodySize.height, bodySize.width, bodySize.height};
    const Size okSize = sizeOf(okTexture_);
    okLabel_ = {button_.midX() - okSize.width / 2, button_.midY() - okSize.height / 2, okSize.width, okSize.height};
}

// Laying out first gives the rectangle of the box now in front, even before it has been drawn.
// With no box the result is a default Rect.
Rect MessageBoxOverlay::panelRect() { layout(); return laidOut_ ? panel_ : Rect{}; }
Rect MessageBoxOverlay::okButtonRect() { layout(); return laidOut_ ? button_ : Rect{}; }

void MessageBoxOverlay::draw(DrawList& list) {
    // Keep the handler in place if the dispatcher was emptied since attaching.
    TouchDispatcher& touches = Director::shared().touchDispatcher();
    if (!touches.hasHandler(this)) touches.addTargetedHandler(this, kMessageBoxTouchPriority, true);
    layout();
    if (!laidOut_) return;
    const Size win = Director::shared().winSize();
    // Painted back to front: the dimmed scene, the panel, the button, then the texts, which would
    // be hidden if drawn earlier.
    fillRect(list, {{0, 0}, win}, kDim);
    drawPanel(list);
    drawButton(list);
    drawTexture(list, titleTexture_.get(), title_, style_.titleColor);
    drawTexture(list, bodyTexture_.get(), body_, style_.textColor);
    drawTexture(list, okTexture_.get(), okLabel_, style_.buttonTextColor);
}

void MessageBoxOverlay::drawPanel(DrawList& list) const {
    if (panelPicture_) {
        drawFramed(list, *panelPicture_, panel_, style_.panelCorner, kWhite);
    } else {
        fillRect(list, panel_, kPanel);
        const Vec2 outline[4] = {{panel_.minX(), panel_.minY()}, {panel_.maxX(), panel_.minY()},
                                 {panel_.maxX(), panel_.maxY()}, {panel_.minX(), panel_.maxY()}};
        drawPoly(list, AffineTransform::identity(), outline, 4, true, 1.5f, kBorder);
    }
    // Drawn after the panel, whose top edge it covers. Its height is the picture's own, so it is
    // scaled only sideways.
    if (ribbonPicture_) drawFramed(list, *ribbonPicture_, ribbon_, ribbon_.size.height / 2, kWhite);
}

void MessageBoxOverlay::drawButton(DrawList& list) const {
    // Sliding off the button shows it released while the press is still remembered; sliding back
    // shows it pressed again.
    const bool pressed = pressedOnButton_ && fingerOnButton_;
    if (buttonPicture_) drawTexture(list, buttonPicture_.get(), button_, pressed ? kPressedTint : kWhite);
    else fillRect(list, button_, pressed ? kButtonPressed : kButton);
}

bool MessageBoxOverlay::onTouchBegan(Touch* touch) {
    if (!isShowing()) return false;
    pressedOnButton_ = fingerOnButton_ = okButtonRect().contains(touch->location());
    return true;  // claimed and swallowed: nothing under the box sees it
}

void MessageBoxOverlay::onTouchMoved(Touch* touch) {
    // A finger that came down elsewhere cannot press the button by sliding onto it.
    fingerOnButton_ = pressedOnButton_ && okButtonRect().contains(touch->location());
}

void MessageBoxOverlay::onTouchEnded(Touch* touch) {
    // Decided before the flags are cleared. The queue may have been emptied since the press began,
    // hence the isShowing check.
    const bool dismiss = pressedOnButton_ && isShowing() && okButtonRect().contains(touch->location());
    pressedOnButton_ = fingerOnButton_ = false;
    if (dismiss) {
        // One press removes one box; a box queued behind it comes to the front and is laid out
        // afresh.
        MessageBoxQueue::shared().dismissFront();
        laidOut_ = false;
    }
}

// The box stays in front, since a cancelled touch does not count as a press.
void MessageBoxOverlay::onTouchCancelled(Touch*) { pressedOnButton_ = fingerOnButton_ = false; }

}  // namespace engine
