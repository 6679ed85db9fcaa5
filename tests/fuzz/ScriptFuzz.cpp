// The headless runner's script reader on any text: a script is refused with a
// message naming a line, or it reads as the events of its lines read one by
// one, in frame order, with finite coordinates and each tap's up two frames
// after its down (never wrapped round before it).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "apps/headless/Script.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto events = headless::parseScript(text, "fuzz.script", error);
    if (!events) {
        FUZZ_CHECK(error.rfind("fuzz.script:", 0) == 0);
        FUZZ_CHECK(error.size() > 12 && error[12] >= '1' && error[12] <= '9');
        return 0;
    }
    std::vector<headless::InputEvent> byLine;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        auto line = headless::parseScript(text.substr(start, end - start), "line", error);
        FUZZ_CHECK(line);
        if (line->size() == 2) {  // a tap
            FUZZ_CHECK((*line)[0].kind == headless::InputKind::Down && (*line)[1].kind == headless::InputKind::Up);
            FUZZ_CHECK((*line)[1].frame == (*line)[0].frame + 2);
        }
        byLine.insert(byLine.end(), line->begin(), line->end());
        start = end + 1;
    }
    std::stable_sort(byLine.begin(), byLine.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    FUZZ_CHECK(byLine == *events);
    for (const headless::InputEvent& event : *events)
        FUZZ_CHECK(std::isfinite(event.windowPixels.x) && std::isfinite(event.windowPixels.y));
    return 0;
}
