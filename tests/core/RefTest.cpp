#include <gtest/gtest.h>

#include "engine/base/MessageBox.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

using namespace engine;

namespace {
struct Probe : Ref {
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }
    int* destroyed_;
};
}  // namespace

TEST(Ref, ReleasePoolDrainDestroysUnownedObjects) {
    int destroyed = 0;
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

TEST(Ref, RefPtrOwnsOneReference) {
    int destroyed = 0;
    {
        auto handle = RefPtr<Probe>::adopt(new Probe(&destroyed));
        RefPtr<Probe> copy = handle;
        EXPECT_EQ(handle->referenceCount(), 2u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Dictionary, KeepsInsertionOrderAcrossResetAndRemove) {
    auto dict = makeRef<Dictionary>();
    for (const char* key : {"b", "a", "c"}) dict->set(key, String::create(key));
    dict->set("a", String::create("again"));
    dict->remove("b");
    std::vector<std::string> keys;
    for (const auto& [key, value] : *dict) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(*dict->string("a"), "again");
    EXPECT_EQ(dict->get("b"), nullptr);
    ReleasePool::shared().drain();
}
