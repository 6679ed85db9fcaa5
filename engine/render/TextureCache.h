// Every picture loaded by name, once: keyed by the full path FileUtils finds
// for the name. A picture that cannot be found or decoded is logged once with
// its name, and the caller gets nullptr.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    // The texture for a resource name or full path; nullptr when it cannot load.
    Texture* addImage(const std::string& name);
    // Keeps a texture made in memory under a key of the caller's choice.
    Texture* addTexture(const std::string& key, RefPtr<Texture> texture);
    Texture* textureForKey(const std::string& name) const;

    std::size_t count() const { return textures_.size(); }
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeTexture(Texture* texture);
    void removeAllTextures();
    // Decodes every file-backed texture again (after a GPU surface is lost).
    void reloadAllTextures();
    // Each cached texture, in key order.
    void forEach(const std::function<void(const Texture&)>& visit) const;
    // Logs one line per texture and a total.
    void dumpCachedTextureInfo() const;

private:
    std::string keyFor(const std::string& name) const;

    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> reportedFailures_;
};

}  // namespace engine
