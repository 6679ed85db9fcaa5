/*
 * Draws a string as a row of textured quads cut from a grid picture, one quad for each byte that
 * has a cell in the grid. Both ways of creating a label end in the initWithString that takes a
 * texture, which must set the cell size before setString turns the text's length into the content
 * size. draw then works out columns and rows from the texture's size and maps each byte to its
 * cell.
 */
#include "engine/nodes/label/LabelAtlas.h"

#include <cmath>

#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned cellWidth,
                               unsigned cellHeight, unsigned startCharacter) {
    auto* label = new LabelAtlas;
    if (label->initWithString(text, charMapFile, cellWidth, cellHeight, startCharacter))
        return static_cast<LabelAtlas*>(label->autorelease());
    label->release();
    return nullptr;
}

LabelAtlas* LabelAtlas::create(const std::string& text, Texture* charMap, unsigned cellWidth, unsigned cellHeight,
                               unsigned startCharacter) {
    auto* label = new LabelAtlas;
    if (label->initWithString(text, charMap, cellWidth, cellHeight, startCharacter))
        return static_cast<LabelAtlas*>(label->autorelease());
    label->release();
    return nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, unsigned cellWidth,
                                unsigned cellHeight, unsigned startCharacter) {
    return initWithString(text, TextureCache::shared().addImage(charMapFile), cellWidth, cellHeight, startCharacter);
}

bool LabelAtlas::initWithString(const std::string& text, Texture* texture, unsigned cellWidth, unsigned cellHeight,
                                unsigned startCharacter) {
    // A zero cell size is refused because draw divides by both sizes. The texture is stored only
    // after this test, so draw's check for a texture also covers the divisions.
    if (!texture || cellWidth == 0 || cellHeight == 0) return false;
    texture_ = texture;
    cellWidth_ = float(cellWidth);
    cellHeight_ = float(cellHeight);
    startCharacter_ = startCharacter;
    setAnchorPoint({0, 0});
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // Counts bytes, so a character of several UTF-8 bytes takes several cells.
    setContentSize({cellWidth_ * float(text_.size()), cellHeight_});
}

void LabelAtlas::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    const Size picture = texture_->contentSize();
    // The small addend keeps a quotient that rounding left just under a whole number, such as
    // 9.9999, from losing a column.
    const int columns = int(std::floor(picture.width / cellWidth_ + 1e-3f));
    const int rows = int(std::floor(picture.height / cellHeight_ + 1e-3f));
    if (columns <= 0 || rows <= 0) return;
    const Color3B c = displayedColor();
    const Color4B color{c.r, c.g, c.b, displayedOpacity()};
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative. With a start character of 48, '7'
        // (55) gives index 7.
        const int index = int(static_cast<unsigned char>(text_[i])) - int(startCharacter_);
        if (index < 0 || index >= columns * rows) continue;
        // With 10 columns, index 13 is column 3 of row 1.
        const float u0 = (index % columns) * cellWidth_ / picture.width, u1 = u0 + cellWidth_ / picture.width;
        const float v0 = (index / columns) * cellHeight_ / picture.height, v1 = v0 + cellHeight_ / picture.height;
        const float x0 = float(i) * cellWidth_, x1 = x0 + cellWidth_;
        const Vec2 p[4] = {nodeToWorld.apply({x0, 0}), nodeToWorld.apply({x1, 0}), nodeToWorld.apply({x0, cellHeight_}),
                           nodeToWorld.apply({x1, cellHeight_})};
        const DrawVertex corners[4] = {{p[0].x, p[0].y, u0, v1, color}, {p[1].x, p[1].y, u1, v1, color},
                                       {p[2].x, p[2].y, u0, v0, color}, {p[3].x, p[3].y, u1, v0, color}};
        list.addQuad(texture_.get(), blend_, corners);
    }
}

}  // namespace engine
