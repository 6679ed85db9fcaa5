#include "engine/messagebox/MessageBox.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

void showAssertion(const std::string& text) { messageBox(text, "Assert error"); }

// Wherever the message boxes are linked in, a failed assertion shows one.
[[maybe_unused]] const AssertionHandler installedBefore = setAssertionHandler(showAssertion);

}  // namespace

MessageBoxQueue& MessageBoxQueue::shared() {
    static MessageBoxQueue queue;
    return queue;
}

void messageBox(const std::string& text, const std::string& title) {
    log("MessageBox [%s] %s", title.c_str(), text.c_str());
    MessageBoxQueue::shared().push({text, title});
}

}  // namespace engine
