/*
 * Keeps the owner count that destroys an object at zero, and the shared pool that postpones a
 * release until the next drain.
 */
#include "engine/core/Ref.h"

#include "engine/base/Assert.h"

namespace engine {

void Ref::retain() { ++referenceCount_; }

void Ref::release(SourceLocation where) {
    if (referenceCount_ == 0) {
        reportAssertion(where);
        return;
    }
    if (--referenceCount_ == 0) destroy();
}

Ref* Ref::autorelease() {
    ReleasePool::shared().add(this);
    return this;
}

ReleasePool& ReleasePool::shared() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    // The swap lets a destructor autorelease into objects_ without disturbing this loop.
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

}  // namespace engine
