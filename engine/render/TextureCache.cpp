/*
 * Maps names to keys and keys to textures, loading a picture when neither map can answer. A lookup
 * tries the remembered name first, then resolves the key, then takes the pixels from a kept
 * picture or the file. Textures leave through removeUnusedTextures, which may hand their pixels to
 * keptPictures_. keptBytes_ must equal the total size of keptPictures_, so code that adds,
 * replaces or erases a kept picture adjusts it too.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

std::size_t bytesOf(const Texture::Picture& picture) { return std::size_t(picture.width) * picture.height * 4; }

}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

// An absolute path is its own key and is not checked for existence; an empty result means the name
// was not found.
std::string TextureCache::keyFor(const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    return FileUtils::shared().fullPath(name);
}

Texture* TextureCache::cachedByName(const std::string& name) const {
    auto found = foundKeys_.find(name);
    // A remembered key counts only for the search generation it was found in. It may also outlive
    // its texture, hence the second lookup.
    if (found == foundKeys_.end() || found->second.generation != FileUtils::shared().searchGeneration()) return nullptr;
    auto texture = textures_.find(found->second.key);
    return texture == textures_.end() ? nullptr : texture->second.get();
}

void TextureCache::remember(const std::string& name, const std::string& key) {
    foundKeys_[name] = {key, FileUtils::shared().searchGeneration()};
}

RefPtr<Texture> TextureCache::load(const std::string& key) const {
    auto kept = keptPictures_.find(key);
    return kept == keptPictures_.end() ? Texture::fromFile(key) : Texture::fromDecodedFile(kept->second, key);
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Texture* cached = cachedByName(name)) return cached;
    std::string key = keyFor(name);
    // With no file found, the bare name is tried as a key, which reaches textures stored by
    // addTexture.
    if (auto found = textures_.find(key.empty() ? name : key); found != textures_.end()) {
        if (!key.empty()) remember(name, key);
        return found->second.get();
    }
    RefPtr<Texture> texture = key.empty() ? nullptr : load(key);
    if (!texture) {
        // The insert succeeds once per name, so later failures stay silent, but each call still
        // tries to load again.
        if (reportedFailures_.insert(name).second) log("TextureCache: cannot load picture %s", name.c_str());
        return nullptr;
    }
    remember(name, key);
    return textures_.emplace(key, std::move(texture)).first->second.get();
}

void TextureCache::preload(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    for (const std::string& name : names) {
        if (name.empty() || cachedByName(name)) continue;
        std::string key = keyFor(name);
        // Kept pictures are skipped because addImage can bring them back without decoding.
        if (key.empty() || textures_.count(key) || keptPictures_.count(key)) continue;
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    }
    std::vector<Texture::Picture> pictures(keys.size());
    // Each job writes only its own slot, so the jobs need no lock; the map is filled afterwards on
    // the calling thread. A failed decode leaves empty pixels, for which no texture is made.
    WorkerPool::shared().run(int(keys.size()), [&](int i) { pictures[std::size_t(i)] = Texture::decodeFile(keys[std::size_t(i)]); });
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (RefPtr<Texture> texture = Texture::fromDecodedFile(pictures[i], keys[i])) textures_.emplace(keys[i], std::move(texture));
}

Texture* TextureCache::addTexture(const std::string& key, RefPtr<Texture> texture) {
    if (!texture) return nullptr;
    auto& slot = textures_[key];
    slot = std::move(texture);
    return slot.get();
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    // The exact key goes first, so a caller's own key is found without a file search.
    if (found == textures_.end()) found = textures_.find(keyFor(name));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::keepDecoded(const std::string& key, const Texture& texture) {
    // Only a texture that really came from the file named by its key qualifies, and a picture
    // already kept must not be counted twice.
    if (!texture.isFileBacked() || texture.path() != key || keptPictures_.count(key)) return;
    if (droppedKeys_.insert(key).second) return;  // the first drop: it may never come back
    const std::size_t bytes = bytesOf(texture.picture());
    // A 512x256 picture takes 524288 bytes and just passes the first limit; a 512x512 one takes
    // 1048576 and is not kept.
    if (bytes > kKeptPictureBytes || keptBytes_ + bytes > kKeptBytes) return;
    keptPictures_.emplace(key, texture.picture());
    keptBytes_ += bytes;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. The pixels are offered to keepDecoded before
        // the erase, which may free the texture.
        if (it->second->referenceCount() != 1) { ++it; continue; }
        keepDecoded(it->first, *it->second);
        it = textures_.erase(it);
    }
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.get() == texture) {
            // The kept pixels go too, or the next addImage would revive them instead of reading
            // the file.
            if (auto kept = keptPictures_.find(it->first); kept != keptPictures_.end()) {
                keptBytes_ -= bytesOf(kept->second);
                keptPictures_.erase(kept);
            }
            textures_.erase(it);
            return;
        }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    reportedFailures_.clear();
    foundKeys_.clear();
    keptPictures_.clear();
    droppedKeys_.clear();
    keptBytes_ = 0;
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) {
        if (!texture->reload()) log("TextureCache: cannot reload %s", key.c_str());
        if (auto kept = keptPictures_.find(key); kept != keptPictures_.end()) {
            // The new picture may differ in size: going from 100x100 to 200x100 raises the total
            // by 40000 bytes.
            keptBytes_ = keptBytes_ - bytesOf(kept->second) + bytesOf(texture->picture());
            kept->second = texture->picture();
        }
    }
}

void TextureCache::forEach(const std::function<void(const Texture&)>& visit) const {
    for (const auto& entry : textures_) visit(*entry.second);
}

void TextureCache::dumpCachedTextureInfo() const {
    std::size_t bytes = 0;
    for (const auto& [key, texture] : textures_) {
        std::size_t size = bytesOf(texture->picture());
        bytes += size;
        // The cache's own reference is subtracted, so rc=0 marks a texture that
        // removeUnusedTextures would drop.
        log("\"%s\" rc=%u size=%dx%d %zu KB", key.c_str(), texture->referenceCount() - 1,
            texture->pixelWidth(), texture->pixelHeight(), size / 1024);
    }
    log("TextureCache: %zu textures, %zu KB", textures_.size(), bytes / 1024);
}

}  // namespace engine
