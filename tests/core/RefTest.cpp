/*
 * Exercises reference counting, the pool of deferred releases and the insertion-ordered dictionary
 * built on them. Objects begin with one reference; a test hands that reference to the pool, to a
 * RefPtr or to a dictionary, then checks the count, the destructor tally or the live total. The
 * pool and the message box queue are shared by the whole process, so the tests drain or clear them
 * around their checks.
 */
#include <gtest/gtest.h>

#include "engine/base/Assert.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// Reports its own destruction by raising a counter in the test. The counter is held by pointer, so
// it must outlive the probe.
struct Probe : Ref {
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }
    int* destroyed_;
};
}  // namespace

TEST(Ref, ReleasePoolDrainDestroysUnownedObjects) {
    int destroyed = 0;
    // The pool takes over the first reference and the retain adds a second, so the drain leaves
    // this probe at 1 while the other falls to 0 and is destroyed.
    auto* kept = static_cast<Probe*>((new Probe(&destroyed))->autorelease());
    kept->retain();
    (new Probe(&destroyed))->autorelease();
    ReleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(Ref, ReleaseAtZeroShowsAssertBoxAndGoesOn) {
    MessageBoxQueue::shared().clear();
    struct OnStack : Ref {
        // The object lives on the stack, so reaching zero must not delete it.
        void destroy() override {}
    } object;
    object.release();  // 1 -> 0
    EXPECT_TRUE(MessageBoxQueue::shared().empty());
    object.release();  // already 0
    ASSERT_EQ(MessageBoxQueue::shared().pending().size(), 1u);
    const auto& box = MessageBoxQueue::shared().pending().front();
    EXPECT_EQ(box.title, "Assert error");
    EXPECT_NE(box.text.find(" function:"), std::string::npos);
    EXPECT_NE(box.text.find(" line:"), std::string::npos);
    MessageBoxQueue::shared().clear();
}

TEST(Ref, AnAssertionWithoutTheBoxesHandlerIsLoggedOnly) {
    MessageBoxQueue::shared().clear();
    // The old handler comes back as the return value and is put in place again before the
    // expectations, so later tests still get their boxes.
    AssertionHandler boxes = setAssertionHandler(nullptr);
    ASSERT_NE(boxes, nullptr) << "linking the message boxes installs their handler";
    LogCapture log;
    ENGINE_ASSERT(1 + 1 == 3);
    setAssertionHandler(boxes);
    EXPECT_TRUE(MessageBoxQueue::shared().empty());
    EXPECT_TRUE(log.anyContains("Assert error: "));
    EXPECT_TRUE(log.anyContains("RefTest.cpp function:"));
}

TEST(Ref, RefPtrOwnsOneReference) {
    int destroyed = 0;
    {
        // Adopting takes the reference the new object already has without adding one; the copy
        // then makes it 2.
        auto handle = RefPtr<Probe>::adopt(new Probe(&destroyed));
        RefPtr<Probe> copy = handle;
        EXPECT_EQ(handle->referenceCount(), 2u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, LiveCountFollowsEveryObjectFromMakingToDestruction) {
    const std::size_t before = Ref::liveCount();
    int destroyed = 0;
    {
        auto dictionary = makeRef<Dictionary>();
        // The temporary handle ends with this statement, so from here only the dictionary keeps
        // the probe alive. The three live objects are the dictionary, this probe and the pooled
        // one, which the drain removes.
        dictionary->set("a", makeRef<Probe>(&destroyed).get());
        (new Probe(&destroyed))->autorelease();
        EXPECT_EQ(Ref::liveCount(), before + 3);
        ReleasePool::shared().drain();
        EXPECT_EQ(Ref::liveCount(), before + 2);
    }
    EXPECT_EQ(Ref::liveCount(), before);
    EXPECT_EQ(destroyed, 2);
}

TEST(Dictionary, KeepsInsertionOrderAcrossResetAndRemove) {
    auto dict = makeRef<Dictionary>();
    for (const char* key : {"b", "a", "c"}) dict->set(key, String::create(key));
    // Setting a key that exists replaces its value in place: b, a, c keeps its order, and removing
    // b leaves a, c.
    dict->set("a", String::create("again"));
    dict->remove("b");
    std::vector<std::string> keys;
    for (const auto& [key, value] : *dict) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(*dict->string("a"), "again");
    EXPECT_EQ(dict->get("b"), nullptr);
    ReleasePool::shared().drain();
}

// Small dictionaries search linearly, large ones through an index: both must
// keep order and find every key across sets, re-sets and removals.
TEST(Dictionary, LookupsHoldAtEverySize) {
    for (int size : {3, 13, 40}) {
        auto dict = makeRef<Dictionary>();
        for (int i = 0; i < size; ++i) dict->set("k" + std::to_string(i), makeRef<String>(std::to_string(i)).get());
        dict->set("k0", makeRef<String>("again").get());
        dict->remove("k1");
        dict->remove("absent");
        ASSERT_EQ(dict->size(), static_cast<size_t>(size - 1)) << size;
        EXPECT_EQ(dict->begin()->first, "k0");
        EXPECT_EQ(*dict->string("k0"), "again");
        EXPECT_EQ(dict->get("k1"), nullptr);
        for (int i = 2; i < size; ++i) ASSERT_EQ(*dict->string("k" + std::to_string(i)), std::to_string(i)) << size;
        // A removed key has lost its old place, so setting it again appends it at the end.
        dict->set("k1", makeRef<String>("back").get());
        EXPECT_EQ((dict->end() - 1)->first, "k1");
        EXPECT_EQ(*dict->string("k1"), "back");
    }
}
