// Actions done in one step: calling a function (without argument, with the
// node, or with the node and a data object), removing the node from its
// parent, showing and hiding it.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    using Function = std::function<void()>;
    static CallFunc* create(Function function);
    // Calls `(object->*method)()`; the object is not retained.
    template <class T>
    static CallFunc* create(T* object, void (T::*method)()) {
        return create([object, method] { (object->*method)(); });
    }
    void update(float t) override;
    CallFunc* copy() const override { return create(function_); }

private:
    explicit CallFunc(Function function) : function_(std::move(function)) {}

    Function function_;
};

// Calls its function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    using Function = std::function<void(Node*)>;
    static CallFuncN* create(Function function);
    template <class T>
    static CallFuncN* create(T* object, void (T::*method)(Node*)) {
        return create([object, method](Node* node) { (object->*method)(node); });
    }
    void update(float t) override;
    CallFuncN* copy() const override { return create(function_); }

private:
    explicit CallFuncN(Function function) : function_(std::move(function)) {}

    Function function_;
};

// Calls its function with the node and a data object, which the action retains.
class CallFuncND : public ActionInstant {
public:
    using Function = std::function<void(Node*, Ref*)>;
    static CallFuncND* create(Function function, Ref* data);
    template <class T>
    static CallFuncND* create(T* object, void (T::*method)(Node*, Ref*), Ref* data) {
        return create([object, method](Node* node, Ref* d) { (object->*method)(node, d); }, data);
    }
    void update(float t) override;
    CallFuncND* copy() const override { return create(function_, data_.get()); }
    Ref* data() const { return data_.get(); }

private:
    CallFuncND(Function function, Ref* data) : function_(std::move(function)), data_(data) {}

    Function function_;
    RefPtr<Ref> data_;
};

// Removes the node from its parent, with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* copy() const override { return create(); }

private:
    RemoveSelf() = default;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* copy() const override { return create(); }

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* copy() const override { return create(); }

private:
    Hide() = default;
};

}  // namespace engine
