// Named sprite frames, filled from frames sheets (the property-list format of
// common sprite-sheet packers: "frames" and "metadata", formats 0 to 3) or
// added one by one, for example as frames of whole pictures.
//
// Sheet coordinates are in pixels of the sheet's picture; frames keep them in
// points (pixels / kPixelsPerPoint), as every other size in the engine.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/nodes/sprite/SpriteFrame.h"

namespace engine {

class Dictionary;

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads a sheet once; the picture is the "textureFileName" of its metadata
    // (beside the sheet) or the sheet's name with ".png". False when it cannot.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    // A frame whose numbers are NaN, infinite, negative (offsets aside) or
    // beyond any picture is skipped with a log line naming `sheetName` and
    // the frame.
    bool addSpriteFramesWithDictionary(const Dictionary& sheet, Texture* texture, const std::string& sheetName = "a frames sheet");
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* spriteFrameByName(const std::string& name) const;
    std::size_t count() const { return frames_.size(); }
    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    void removeUnusedSpriteFrames();
    void removeAll();

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedSheets_;
};

}  // namespace engine
