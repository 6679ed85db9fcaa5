// Modal message boxes. The game asks for one with a text and a title; the box
// is queued here and the front end shows it over the running scene (the
// renderer draws it, touches and keys go to it until OK). Headless, boxes are
// logged and stay queued for tests to inspect.
#pragma once

#include <deque>
#include <source_location>
#include <string>

namespace engine {

struct MessageBoxRequest {
    std::string text;
    std::string title;
};

void messageBox(const std::string& text, const std::string& title);

// Shows "Assert error" with "<file> function:<function> line:<line>" and returns.
void reportAssertion(std::source_location where = std::source_location::current());
// The same, for a failed condition with a location given by the caller.
void reportAssertion(const char* file, const char* function, int line);

class MessageBoxQueue {
public:
    static MessageBoxQueue& shared();

    void push(MessageBoxRequest request) { pending_.push_back(std::move(request)); }
    bool empty() const { return pending_.empty(); }
    const MessageBoxRequest* front() const { return pending_.empty() ? nullptr : &pending_.front(); }
    void dismissFront() { if (!pending_.empty()) pending_.pop_front(); }
    const std::deque<MessageBoxRequest>& pending() const { return pending_; }
    void clear() { pending_.clear(); }

private:
    std::deque<MessageBoxRequest> pending_;
};

}  // namespace engine

// Checks a condition the code relies on; a failure shows the assertion box and goes on.
#define ENGINE_ASSERT(condition) \
    do { if (!(condition)) ::engine::reportAssertion(__FILE__, __func__, __LINE__); } while (0)
