#include "engine/messagebox/MessageBox.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

MessageBoxQueue& MessageBoxQueue::shared() {
    static MessageBoxQueue queue;
    return queue;
}

void messageBox(const std::string& text, const std::string& title) {
    log("MessageBox [%s] %s", title.c_str(), text.c_str());
    MessageBoxQueue::shared().push({text, title});
}

}  // namespace engine
