// addon::createNode: how every creator hands out a new reference-counted
// object: autoreleased, as its own type, or null when its initialisation
// fails (the object is then released at once). Creators write
//
//   static CKSprite* createNode() { return addon::createNode(new CKSprite()); }
//   static CKMenu* createNode() { return addon::createNode(new CKMenu(), [](CKMenu& m) { return m.init(); }); }
//
// `new` stays in the class's own member, so constructors can stay protected.
#pragma once

#include <utility>

#include "engine/core/Ref.h"

namespace addon {

template <class T>
T* createNode(T* made) {
    return static_cast<T*>(made->autorelease());
}

// `initialise(*made)` returns true when the object is ready.
template <class T, class Initialise>
T* createNode(T* made, Initialise&& initialise) {
    if (!std::forward<Initialise>(initialise)(*made)) {
        made->release();
        return nullptr;
    }
    return createNode(made);
}

// For classes whose constructor is public.
template <class T>
T* createNode() {
    return createNode(new T());
}

}  // namespace addon
