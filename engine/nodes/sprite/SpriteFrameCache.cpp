/*
 * Turns the frame descriptions of packed sheets into SpriteFrame objects kept under their names.
 * The file overloads read a property list and pass its dictionary to
 * addSpriteFramesWithDictionary, which reads descriptions in pixels with readFrame, drops those
 * isUsable refuses and stores the rest in points. A sheet's name is recorded after its frames went
 * in, so a failed load can be tried again.
 */
#include "engine/nodes/sprite/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/NumberCast.h"
#include "engine/plist/Plist.h"
#include "engine/render/TextureCache.h"
#include "engine/plist/PlistFields.h"

namespace engine {
namespace {

using namespace plistfields;

Rect toPoints(Rect r) {
    return {r.origin.x / kPixelsPerPoint, r.origin.y / kPixelsPerPoint, r.size.width / kPixelsPerPoint,
            r.size.height / kPixelsPerPoint};
}
Vec2 toPoints(Vec2 p) { return p * (1 / kPixelsPerPoint); }
Size toPoints(Size s) { return {s.width / kPixelsPerPoint, s.height / kPixelsPerPoint}; }

// One frame description in pixels, whatever the format.
struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

FrameFields readFrame(const Dictionary& d, int format) {
    FrameFields f;
    switch (format) {
    case 0:
        f.rect = {number(d, "x"), number(d, "y"), number(d, "width"), number(d, "height")};
        f.offset = {number(d, "offsetX"), number(d, "offsetY")};
        // Format 0 may carry a negative original size, so the sign is dropped; a missing entry
        // gives 0 and is filled in below.
        f.originalSize = {std::fabs(number(d, "originalWidth")), std::fabs(number(d, "originalHeight"))};
        break;
    case 1:
    case 2:
        f.rect = rect(d, "frame");
        // In format 1 the frame counts as unrotated even if the entry is present.
        f.rotated = format == 2 && boolean(d, "rotated");
        f.offset = point(d, "offset");
        f.originalSize = size(d, "sourceSize");
        break;
    default: {
        Size spriteSize = size(d, "spriteSize");
        // textureRect gives the origin alone; the size comes from spriteSize.
        Vec2 origin = rect(d, "textureRect").origin;
        f.rect = {origin, spriteSize};
        f.rotated = boolean(d, "textureRotated");
        f.offset = point(d, "spriteOffset");
        f.originalSize = size(d, "spriteSourceSize");
        break;
    }
    }
    // A missing or zero original size falls back to the rectangle's own. NaN fails both
    // comparisons, so it stays for isUsable to refuse.
    if (f.originalSize.width <= 0 || f.originalSize.height <= 0) f.originalSize = f.rect.size;
    return f;
}

// Sizes and places within the largest picture the engine loads; offsets may
// point either way.
bool isUsable(const FrameFields& f) {
    const float most = float(Texture::kMaxPictureSide);
    auto within = [most](float v, float least) { return v >= least && v <= most; };  // false for NaN
    return within(f.rect.origin.x, 0) && within(f.rect.origin.y, 0) && within(f.rect.size.width, 0) &&
           within(f.rect.size.height, 0) && within(f.offset.x, -most) && within(f.offset.y, -most) &&
           within(f.originalSize.width, 0) && within(f.originalSize.height, 0);
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // The slash is kept, so "ui/menu.plist" gives "ui/" and a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary& sheet, Texture* texture, const std::string& sheetName) {
    auto* frames = sheet.getAs<Dictionary>("frames");
    if (!frames || !texture) return false;
    auto* metadata = sheet.getAs<Dictionary>("metadata");
    // No metadata or no format entry means format 0; a number that does not convert becomes -1 and
    // is refused below.
    const int format = metadata ? toInteger<int>(number(*metadata, "format", 0)).value_or(-1) : 0;
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: unsupported frames sheet format %d", format);
        return false;
    }
    for (const auto& [name, value] : *frames) {
        auto* description = dynamic_cast<Dictionary*>(value.get());
        if (!description) continue;
        FrameFields f = readFrame(*description, format);
        if (!isUsable(f)) {
            log("SpriteFrameCache: %s: frame %s has a NaN, infinite, negative or huge number; skipped", sheetName.c_str(),
                name.c_str());
            continue;
        }
        auto frame = makeRef<SpriteFrame>(texture, toPoints(f.rect), f.rotated, toPoints(f.offset), toPoints(f.originalSize));
        // A name already present gets the new frame. Aliases below share this same object.
        frames_[name] = frame;
        if (auto* aliases = description->getAs<Array>("aliases"))
            for (const auto& alias : *aliases)
                if (auto* aliasName = dynamic_cast<String*>(alias.get())) frames_[aliasName->str()] = frame;
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    // This overload reads the sheet even when it was loaded before, so its frames can be put on
    // another texture.
    RefPtr<Dictionary> sheet = readPlistDictionary(plist);
    if (!sheet || !addSpriteFramesWithDictionary(*sheet, texture, plist)) return false;
    loadedSheets_.insert(plist);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (loadedSheets_.count(plist)) return true;
    RefPtr<Dictionary> sheet = readPlistDictionary(plist);
    if (!sheet) return false;
    std::string picture;
    if (auto* metadata = sheet->getAs<Dictionary>("metadata")) {
        picture = text(*metadata, "textureFileName");
        if (picture.empty()) picture = text(*metadata, "realTextureFileName");
        if (!picture.empty()) picture = directoryOf(plist) + picture;
    }
    if (picture.empty()) {
        auto dot = plist.find_last_of('.');
        // A sheet that names no picture falls back to its own name: "ui/menu.plist" gives
        // "ui/menu.png".
        picture = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }
    Texture* texture = TextureCache::shared().addImage(picture);
    if (!texture || !addSpriteFramesWithDictionary(*sheet, texture, plist)) return false;
    loadedSheets_.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    // The pointer is borrowed from the map; no reference is added for the caller.
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means the map entry holds the last reference. erase returns the next iterator,
    // so the loop goes on past a removed entry.
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second->referenceCount() == 1 ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    // Forgetting the sheet names lets addSpriteFramesWithFile read those sheets again instead of
    // returning early.
    loadedSheets_.clear();
}

}  // namespace engine
