// Reference-counted value objects: strings, arrays, dictionaries and the
// shared null placeholder. Property lists read into these; user code keeps
// heterogeneous objects in them.
//
// Dictionary keys are strings; iteration yields entries in insertion order
// (re-setting an existing key keeps its place), which makes the order of
// keys read from a file the order of the file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class String : public Ref {
public:
    explicit String(std::string value = {}) : value_(std::move(value)) {}
    static String* create(std::string_view value) { return createAutoreleased<String>(std::string(value)); }

    const std::string& str() const { return value_; }
    const char* c_str() const { return value_.c_str(); }

private:
    std::string value_;
};

class Array : public Ref {
public:
    static Array* create() { return createAutoreleased<Array>(); }

    void add(Ref* object) { items_.emplace_back(object); }
    void insert(std::size_t index, Ref* object) { items_.emplace(items_.begin() + static_cast<std::ptrdiff_t>(index), object); }
    void removeAt(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
    bool remove(Ref* object);  // removes the first occurrence
    void clear() { items_.clear(); }

    Ref* at(std::size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const Ref* object) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<RefPtr<Ref>> items_;
};

class Dictionary : public Ref {
public:
    using Entry = std::pair<std::string, RefPtr<Ref>>;

    static Dictionary* create() { return createAutoreleased<Dictionary>(); }

    void set(std::string_view key, Ref* object);
    void remove(std::string_view key);
    void clear() { entries_.clear(); index_.clear(); }

    Ref* get(std::string_view key) const;
    template <class T>
    T* getAs(std::string_view key) const { return dynamic_cast<T*>(get(key)); }
    // The string stored under `key`, or nullptr when absent or not a string.
    const std::string* string(std::string_view key) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Entries in insertion order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    // Small dictionaries (most of them) are searched linearly; larger ones
    // keep a hash index from key to position.
    static constexpr std::size_t kIndexThreshold = 12;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::ptrdiff_t find(std::string_view key) const;
    void rebuildIndex();

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

// The one placeholder for "no value" where a container needs an object.
class Null : public Ref {
public:
    static Null* shared();

private:
    Null() = default;
};

}  // namespace engine
