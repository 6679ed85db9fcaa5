// Modal message boxes. The game asks for one with a text and a title; the box
// is queued here and the front end shows it over the running scene (the
// renderer draws it, touches and keys go to it until OK). Every box is
// logged; without the overlay (most tests) boxes stay queued to inspect.
// This module installs the assertion handler (engine/base/Assert.h): a
// failed assertion queues an "Assert error" box.
//
// Does not: draw or take input itself; MessageBoxOverlay does, once a front
// end attaches it (FrameStep::attachMessageBoxes).
#pragma once

#include <deque>
#include <string>

namespace engine {

struct MessageBoxRequest {
    std::string text;
    std::string title;
};

void messageBox(const std::string& text, const std::string& title);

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
