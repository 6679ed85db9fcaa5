// The property-list reader on any bytes: a document either fails with a
// position inside it or reads as a tree that the writer writes and the reader
// reads again to the same tree (the second write equals the first).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/plist/Plist.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    engine::PlistResult typed = engine::parsePlist(document, "fuzz.plist", {.keepKinds = true});
    engine::PlistResult plain = engine::parsePlist(document, "fuzz.plist");
    FUZZ_CHECK(bool(typed) == bool(plain));
    if (!typed) {
        FUZZ_CHECK(typed.error.line >= 1 && typed.error.column >= 1 && !typed.error.message.empty());
        FUZZ_CHECK(typed.error.describe() == plain.error.describe());
        return 0;
    }
    const std::string written = engine::writePlist(typed.root.get());
    engine::PlistResult again = engine::parsePlist(written, "written.plist", {.keepKinds = true});
    if (!again) std::fprintf(stderr, "the written document does not read: %s\n", again.error.describe().c_str());
    FUZZ_CHECK(again);
    FUZZ_CHECK(engine::writePlist(again.root.get()) == written);
    return 0;
}
