/*
 * Implements lookup and editing for the containers; arrays compare objects by identity, not by
 * content. A dictionary keeps its entries in a vector in insertion order and, once that grows past
 * kIndexThreshold, a hash index from key to vector position. The other dictionary methods here
 * reach entries through find, so each change to the vector must leave the index either empty or
 * matching it.
 */
#include "engine/core/Value.h"

#include <algorithm>

namespace engine {

bool Array::remove(Ref* object) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const RefPtr<Ref>& item) { return item.get() == object; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

bool Array::contains(const Ref* object) const {
    return std::any_of(items_.begin(), items_.end(), [&](const RefPtr<Ref>& item) { return item.get() == object; });
}

std::ptrdiff_t Dictionary::find(std::string_view key) const {
    // An empty index means "search linearly", not that the dictionary is empty.
    if (!index_.empty()) {
        auto found = index_.find(key);
        return found == index_.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
    }
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void Dictionary::rebuildIndex() {
    index_.clear();
    // Up to 12 entries the index stays empty; adding a 13th builds it.
    if (entries_.size() <= kIndexThreshold) return;
    index_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

void Dictionary::set(std::string_view key, Ref* object) {
    std::ptrdiff_t position = find(key);
    if (position >= 0) {
        entries_[static_cast<std::size_t>(position)].second = object;
        return;
    }
    entries_.emplace_back(std::string(key), object);
    if (!index_.empty()) {
        // Appending shifts no earlier entry, so one new position is enough.
        index_.emplace(entries_.back().first, entries_.size() - 1);
    } else if (entries_.size() > kIndexThreshold) {
        rebuildIndex();
    }
}

void Dictionary::remove(std::string_view key) {
    std::ptrdiff_t position = find(key);
    if (position < 0) return;
    entries_.erase(entries_.begin() + position);
    // Entries behind the erased one moved down by one, so their stored positions are stale.
    if (!index_.empty()) rebuildIndex();
}

Ref* Dictionary::get(std::string_view key) const {
    std::ptrdiff_t position = find(key);
    return position < 0 ? nullptr : entries_[static_cast<std::size_t>(position)].second.get();
}

const std::string* Dictionary::string(std::string_view key) const {
    // The result points into the stored String and lasts no longer than that object's text.
    auto* text = dynamic_cast<String*>(get(key));
    return text ? &text->str() : nullptr;
}

Null* Null::shared() {
    static Null* instance = new Null();  // lives for the whole process
    return instance;
}

}  // namespace engine
