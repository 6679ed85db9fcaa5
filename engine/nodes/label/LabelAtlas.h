// A text drawn from a character-map picture: cells of equal size side by side
// (row after row), the first cell showing `startCharacter`. Each character of
// the text takes one cell of the label; characters outside the map leave
// their cell empty. The content size is (characters * cell width, cell height).
#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class LabelAtlas : public Node {
public:
    // Cell sizes in points.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned cellWidth,
                              unsigned cellHeight, unsigned startCharacter);
    static LabelAtlas* create(const std::string& text, Texture* charMap, unsigned cellWidth, unsigned cellHeight,
                              unsigned startCharacter);
    bool initWithString(const std::string& text, const std::string& charMapFile, unsigned cellWidth,
                        unsigned cellHeight, unsigned startCharacter);
    bool initWithString(const std::string& text, Texture* texture, unsigned cellWidth, unsigned cellHeight,
                        unsigned startCharacter);

    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    Texture* texture() const { return texture_.get(); }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

protected:
    LabelAtlas() = default;

private:
    RefPtr<Texture> texture_;
    std::string text_;
    float cellWidth_ = 0, cellHeight_ = 0;
    unsigned startCharacter_ = '0';
    BlendFunc blend_ = BlendFunc::alphaBlend();
};

}  // namespace engine
