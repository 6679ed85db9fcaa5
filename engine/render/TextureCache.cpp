#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    return FileUtils::shared().fullPath(name);
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string key = keyFor(name);
    if (auto found = textures_.find(key.empty() ? name : key); found != textures_.end()) return found->second.get();
    RefPtr<Texture> texture = key.empty() ? nullptr : Texture::fromFile(key);
    if (!texture) {
        if (reportedFailures_.insert(name).second) log("TextureCache: cannot load picture %s", name.c_str());
        return nullptr;
    }
    return textures_.emplace(key, std::move(texture)).first->second.get();
}

Texture* TextureCache::addTexture(const std::string& key, RefPtr<Texture> texture) {
    if (!texture) return nullptr;
    auto& slot = textures_[key];
    slot = std::move(texture);
    return slot.get();
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    if (found == textures_.end()) found = textures_.find(keyFor(name));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.get() == texture) { textures_.erase(it); return; }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    reportedFailures_.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_)
        if (!texture->reload()) log("TextureCache: cannot reload %s", key.c_str());
}

void TextureCache::forEach(const std::function<void(const Texture&)>& visit) const {
    for (const auto& entry : textures_) visit(*entry.second);
}

void TextureCache::dumpCachedTextureInfo() const {
    std::size_t bytes = 0;
    for (const auto& [key, texture] : textures_) {
        std::size_t size = std::size_t(texture->pixelWidth()) * texture->pixelHeight() * 4;
        bytes += size;
        log("\"%s\" rc=%u size=%dx%d %zu KB", key.c_str(), texture->referenceCount() - 1,
            texture->pixelWidth(), texture->pixelHeight(), size / 1024);
    }
    log("TextureCache: %zu textures, %zu KB", textures_.size(), bytes / 1024);
}

}  // namespace engine
