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

void Dictionary::set(std::string_view key, Ref* object) {
    auto found = index_.find(std::string(key));
    if (found != index_.end()) {
        entries_[found->second].second = object;
        return;
    }
    index_.emplace(std::string(key), entries_.size());
    entries_.emplace_back(std::string(key), object);
}

void Dictionary::remove(std::string_view key) {
    auto found = index_.find(std::string(key));
    if (found == index_.end()) return;
    std::size_t position = found->second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    index_.erase(found);
    for (auto& [name, slot] : index_)
        if (slot > position) --slot;
}

Ref* Dictionary::get(std::string_view key) const {
    auto found = index_.find(std::string(key));
    return found == index_.end() ? nullptr : entries_[found->second].second.get();
}

const std::string* Dictionary::string(std::string_view key) const {
    auto* text = dynamic_cast<String*>(get(key));
    return text ? &text->str() : nullptr;
}

Null* Null::shared() {
    static Null* instance = new Null();  // lives for the whole process
    return instance;
}

}  // namespace engine
