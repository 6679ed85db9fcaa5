#include "engine/messagebox/MessageBoxOverlay.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/nodes/primitives/Primitives.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/TrueTypeFont.h"

namespace engine {
namespace {

constexpr float kPadding = 12, kGap = 10;
constexpr float kTitlePoints = 16, kTextPoints = 13, kButtonPoints = 14;
constexpr Size kButtonSize{84, 28};
constexpr Color4B kDim{0, 0, 0, 140}, kPanel{38, 40, 52, 245}, kBorder{205, 208, 220, 255};
constexpr Color4B kTitleColor{255, 218, 120, 255}, kTextColor{240, 240, 240, 255};
constexpr Color4B kButton{64, 110, 200, 255}, kButtonPressed{104, 150, 235, 255};
constexpr const char* kFontResource = "fonts/wqy-microhei.ttc";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

void fillRect(DrawList& list, Rect r, Color4B color) {
    const Vec2 p[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    const DrawVertex corners[4] = {{p[0].x, p[0].y, 0, 0, color}, {p[1].x, p[1].y, 0, 0, color},
                                   {p[2].x, p[2].y, 0, 0, color}, {p[3].x, p[3].y, 0, 0, color}};
    list.addQuad(nullptr, BlendFunc::alphaBlend(), corners);
}

void drawTexture(DrawList& list, const Texture* texture, Rect r, Color4B color) {
    if (!texture) return;
    const DrawVertex corners[4] = {{r.minX(), r.minY(), 0, 1, color}, {r.maxX(), r.minY(), 1, 1, color},
                                   {r.minX(), r.maxY(), 0, 0, color}, {r.maxX(), r.maxY(), 1, 0, color}};
    list.addQuad(texture, BlendFunc::alphaBlend(), corners);
}

Size sizeOf(const RefPtr<Texture>& texture) { return texture ? texture->contentSize() : Size{}; }

}  // namespace

MessageBoxOverlay& MessageBoxOverlay::shared() {
    static MessageBoxOverlay overlay;
    return overlay;
}

// The director must outlive the overlay (its destructor leaves the dispatcher).
MessageBoxOverlay::MessageBoxOverlay() { Director::shared(); }
MessageBoxOverlay::~MessageBoxOverlay() = default;

void MessageBoxOverlay::attach() {
    detach();
    Director& director = Director::shared();
    overlayId_ = director.addOverlay([this](DrawList& list) { draw(list); });
    director.touchDispatcher().addTargetedHandler(this, kMessageBoxTouchPriority, true);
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

bool MessageBoxOverlay::isShowing() const { return !MessageBoxQueue::shared().empty(); }

const TrueTypeFont* MessageBoxOverlay::font() {
    if (!fontTried_) {
        fontTried_ = true;
        std::string path = FileUtils::shared().fullPath(kFontResource);
        if (!path.empty()) font_ = TrueTypeFont::load(path);
        if (!font_) font_ = TrueTypeFont::load(kSystemFont);
        if (!font_) log("MessageBox: no font found (%s); boxes are drawn without text", kFontResource);
    }
    return font_.get();
}

void MessageBoxOverlay::layout() {
    const MessageBoxRequest* box = MessageBoxQueue::shared().front();
    const Size win = Director::shared().winSize();
    if (!box) { laidOut_ = false; return; }
    if (laidOut_ && box->title == laidOutTitle_ && box->text == laidOutText_ && win == laidOutFor_) return;
    laidOut_ = true;
    laidOutTitle_ = box->title;
    laidOutText_ = box->text;
    laidOutFor_ = win;

    const float panelWidth = std::min(win.width - 2 * kPadding, 380.0f);
    const float textWidth = panelWidth - 2 * kPadding;
    titleTexture_ = bodyTexture_ = okTexture_ = nullptr;
    if (const TrueTypeFont* f = font()) {
        const float px = kPixelsPerPoint;
        titleTexture_ = f->render(f->wrap(box->title, kTitlePoints * px, textWidth * px), kTitlePoints * px, true);
        std::vector<std::string> lines = f->wrap(box->text, kTextPoints * px, textWidth * px);
        // Keep the panel on the screen: as many lines as fit.
        const float room = win.height - 2 * kPadding - sizeOf(titleTexture_).height - kButtonSize.height - 2 * kGap - 2 * kPadding;
        const auto fitting = std::size_t(std::max(1.0f, room / (f->lineHeight(kTextPoints * px) / px)));
        if (lines.size() > fitting) lines.resize(fitting);
        bodyTexture_ = f->render(lines, kTextPoints * px);
        okTexture_ = f->render({"OK"}, kButtonPoints * px, true);
    }
    const Size titleSize = sizeOf(titleTexture_), bodySize = sizeOf(bodyTexture_);
    const float height = kPadding + titleSize.height + kGap + bodySize.height + kGap + kButtonSize.height + kPadding;
    panel_ = {(win.width - panelWidth) / 2, (win.height - height) / 2, panelWidth, height};
    button_ = {panel_.midX() - kButtonSize.width / 2, panel_.minY() + kPadding, kButtonSize.width, kButtonSize.height};
    title_ = {panel_.midX() - titleSize.width / 2, panel_.maxY() - kPadding - titleSize.height, titleSize.width, titleSize.height};
    body_ = {panel_.minX() + kPadding, title_.minY() - kGap - bodySize.height, bodySize.width, bodySize.height};
    const Size okSize = sizeOf(okTexture_);
    okLabel_ = {button_.midX() - okSize.width / 2, button_.midY() - okSize.height / 2, okSize.width, okSize.height};
}

Rect MessageBoxOverlay::panelRect() { layout(); return laidOut_ ? panel_ : Rect{}; }
Rect MessageBoxOverlay::okButtonRect() { layout(); return laidOut_ ? button_ : Rect{}; }

void MessageBoxOverlay::draw(DrawList& list) {
    // Keep the handler in place if the dispatcher was emptied since attaching.
    TouchDispatcher& touches = Director::shared().touchDispatcher();
    if (!touches.hasHandler(this)) touches.addTargetedHandler(this, kMessageBoxTouchPriority, true);
    layout();
    if (!laidOut_) return;
    const Size win = Director::shared().winSize();
    fillRect(list, {{0, 0}, win}, kDim);
    fillRect(list, panel_, kPanel);
    const Vec2 outline[4] = {{panel_.minX(), panel_.minY()}, {panel_.maxX(), panel_.minY()},
                             {panel_.maxX(), panel_.maxY()}, {panel_.minX(), panel_.maxY()}};
    drawPoly(list, AffineTransform::identity(), outline, 4, true, 1.5f, kBorder);
    fillRect(list, button_, pressedOnButton_ && fingerOnButton_ ? kButtonPressed : kButton);
    drawTexture(list, titleTexture_.get(), title_, kTitleColor);
    drawTexture(list, bodyTexture_.get(), body_, kTextColor);
    drawTexture(list, okTexture_.get(), okLabel_, kTextColor);
}

bool MessageBoxOverlay::onTouchBegan(Touch* touch) {
    if (!isShowing()) return false;
    pressedOnButton_ = fingerOnButton_ = okButtonRect().contains(touch->location());
    return true;  // claimed and swallowed: nothing under the box sees it
}

void MessageBoxOverlay::onTouchMoved(Touch* touch) {
    fingerOnButton_ = pressedOnButton_ && okButtonRect().contains(touch->location());
}

void MessageBoxOverlay::onTouchEnded(Touch* touch) {
    const bool dismiss = pressedOnButton_ && isShowing() && okButtonRect().contains(touch->location());
    pressedOnButton_ = fingerOnButton_ = false;
    if (dismiss) {
        MessageBoxQueue::shared().dismissFront();
        laidOut_ = false;
    }
}

void MessageBoxOverlay::onTouchCancelled(Touch*) { pressedOnButton_ = fingerOnButton_ = false; }

}  // namespace engine
