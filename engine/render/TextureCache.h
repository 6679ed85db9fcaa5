// Every picture loaded by name, once: keyed by the full path FileUtils finds
// for the name. A picture that cannot be found or decoded is logged once with
// its name, and the caller gets nullptr.
//
// Where a name was found is remembered (until the search roots change), so a
// cached picture is returned without touching the file system. A small
// picture that removeUnusedTextures drops a second time is kept decoded
// outside the cache: the pictures every visit of a screen uses come back
// without being decoded again, while the cache itself (its count, its
// listing) still lets them go.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    // The texture for a resource name or full path; nullptr when it cannot load.
    Texture* addImage(const std::string& name);
    // Decodes the named pictures that are not cached yet, several at once, and
    // caches them. A name that cannot load is left for addImage to report.
    void preload(const std::vector<std::string>& names);
    // Keeps a texture made in memory under a key of the caller's choice.
    Texture* addTexture(const std::string& key, RefPtr<Texture> texture);
    Texture* textureForKey(const std::string& name) const;

    std::size_t count() const { return textures_.size(); }
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeTexture(Texture* texture);
    // Drops every texture and every kept decoded picture.
    void removeAllTextures();
    // The bytes of decoded pictures kept for dropped textures.
    std::size_t keptBytes() const { return keptBytes_; }
    // Decodes every file-backed texture again (after a GPU surface is lost).
    void reloadAllTextures();
    // Each cached texture, in key order.
    void forEach(const std::function<void(const Texture&)>& visit) const;
    // Logs one line per texture and a total.
    void dumpCachedTextureInfo() const;

    // Pictures larger than this are not kept (screen-sized backgrounds), nor
    // more than kKeptBytes in all.
    static constexpr std::size_t kKeptPictureBytes = 512 * 1024, kKeptBytes = 4 * 1024 * 1024;

private:
    std::string keyFor(const std::string& name) const;
    Texture* cachedByName(const std::string& name) const;
    void remember(const std::string& name, const std::string& key);
    void keepDecoded(const std::string& key, const Texture& texture);
    RefPtr<Texture> load(const std::string& key) const;

    struct Found { std::string key; unsigned generation; };
    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> reportedFailures_;
    std::unordered_map<std::string, Found> foundKeys_;      // name -> key
    std::map<std::string, Texture::Picture> keptPictures_;  // key -> pixels
    std::set<std::string> droppedKeys_;                     // keys dropped once already
    std::size_t keptBytes_ = 0;
};

}  // namespace engine
