// Intrusive reference counting, the release pool and the owning handle.
//
// Objects start with a count of 1 owned by whoever created them. `autorelease`
// hands that ownership to the current release pool, which the director drains
// once per frame. Inside the engine, own objects through `RefPtr` rather than
// balancing retain/release by hand.
//
// Does not: collect cycles or make counts thread-safe; objects live on the
// game thread.
#pragma once

#include <cstddef>
#include "engine/base/Compat.h"
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() { --liveCount_; }

    virtual void retain();
    // A release of an object whose count is already 0 is reported through the
    // "Assert error" message box and otherwise ignored.
    virtual void release(SourceLocation where = SourceLocation::current());
    Ref* autorelease();

    unsigned referenceCount() const { return referenceCount_; }
    // How many objects exist now (made and not yet destroyed): what a soak or a
    // leak check compares between two moments that should hold the same.
    static std::size_t liveCount() { return liveCount_; }

protected:
    Ref() { ++liveCount_; }
    // Called when the count reaches 0; objects not made by `new` override it.
    virtual void destroy() { delete this; }

private:
    unsigned referenceCount_ = 1;
    inline static std::size_t liveCount_ = 0;
};

// Holds one reference. `adopt` takes over a count the caller already owns
// (a fresh `new`); the constructor from a raw pointer retains.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    static RefPtr adopt(T* object) { RefPtr handle; handle.object_ = object; return handle; }

    RefPtr& operator=(RefPtr other) noexcept { std::swap(object_, other.object_); return *this; }

    void reset() { if (T* old = std::exchange(object_, nullptr)) old->release(); }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }

private:
    T* object_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) { return RefPtr<T>::adopt(new T(std::forward<Args>(args)...)); }

// Creates an object and hands it to the release pool, the way `create`
// functions return new objects to callers who may or may not keep them.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) { return static_cast<T*>((new T(std::forward<Args>(args)...))->autorelease()); }

// The stack of release pools. The front ends drain the bottom pool once per
// frame; tests may push a pool of their own for a scope.
class ReleasePool {
public:
    static ReleasePool& shared();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every object added so far (objects released while draining that
    // autorelease again land in the next drain).
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
