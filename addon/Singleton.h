// Singleton<T>: the one shape of the process-wide objects the game names
// (GameConfiguration, SessionHelper, DataReader, the business services).
//
//   class SessionHelper : public engine::Ref, public Singleton<SessionHelper> { ... };
//   extern template class Singleton<SessionHelper>;   // in SessionHelper.h
//   template class Singleton<SessionHelper>;          // in SessionHelper.cpp, once
//
// `sharedInstance()` makes the instance on first use: it constructs T, then
// runs T's `bool init()` (Singleton's own returns true); when init reports
// failure the instance is destroyed and forgotten and null is returned.
// Otherwise the instance lives until the process ends. Constructing a second
// T while one exists is a programming error, reported by the assertion
// "sharedInstance_ == NULL"; the first instance stays the shared one.
//
// The members are instantiated once, in T's own source file, so that code
// loaded beside the game's library (a test probe) shares the instance
// instead of making a copy.
#pragma once

#include <type_traits>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"

template <class T>
class Singleton {
public:
    static T* sharedInstance();
    // The instance if it was made already, else null (creates nothing).
    static T* existingInstance();

protected:
    Singleton();
    ~Singleton();
    bool init() { return true; }

private:
    static void destroy(T* instance);
    static T* sharedInstance_;
};

template <class T>
T* Singleton<T>::sharedInstance_ = nullptr;

template <class T>
T* Singleton<T>::sharedInstance() {
    if (!sharedInstance_) {
        sharedInstance_ = new T();
        if (!sharedInstance_->init()) destroy(sharedInstance_);  // the destructor forgets it
    }
    return sharedInstance_;
}

template <class T>
T* Singleton<T>::existingInstance() {
    return sharedInstance_;
}

template <class T>
Singleton<T>::Singleton() {
    if (!(sharedInstance_ == NULL)) {
        engine::log("Assertion failed: %s", "sharedInstance_ == NULL");
        engine::reportAssertion();
    }
}

template <class T>
Singleton<T>::~Singleton() {
    if (sharedInstance_ && static_cast<Singleton<T>*>(sharedInstance_) == this) sharedInstance_ = nullptr;
}

template <class T>
void Singleton<T>::destroy(T* instance) {
    if constexpr (std::is_base_of_v<engine::Ref, T>)
        instance->release();
    else
        delete instance;
}
