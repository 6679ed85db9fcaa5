// Actions: end states, composition, call-function forms, tags, copies, pausing.
#include <gtest/gtest.h>

#include "tests/scene/SceneTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/core/Value.h"

using namespace engine;

namespace {

// Runs actions on one node of a running scene and steps the director frame by frame, 60 to the
// second, to see when they end and what they leave behind. SetUp starts an empty scene and puts
// the node into it, so a test only has to call runAction and stepFrames. The end states of the
// basic actions come from a table of cases, while the tests after it cover callbacks, removal,
// repeating, stopping, copying and pausing.
class ActionTest : public scenetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        Director::shared().runWithScene(Scene::create());
        node = Node::create();
        Director::shared().runningScene()->addChild(node);
    }
    Node* node = nullptr;
};

// One row of the end state table. The action is built by a function because it has to be created
// inside the running test, after SetUp, and not when the cases are registered.
struct EndStateCase {
    const char* name;
    std::function<Action*()> make;
    int framesToFinish;  // at 60 frames a second
    std::function<void(Node*)> check;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const EndStateCase& c, std::ostream* out) { *out << c.name; }

class ActionEndState : public ActionTest, public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(ActionEndState, ReachesItsEndStateOnTime) {
    const EndStateCase& c = GetParam();
    // The start differs from the end values in the table, so that an action that does nothing
    // fails: MoveBy {5, -5} has to end at {15, 5}, and the fades start from 200.
    node->setPosition({10, 10});
    node->setOpacity(200);
    node->runAction(c.make());
    // Stops one frame short, so that an action that ends too early is caught as well as one that
    // ends late.
    stepFrames(c.framesToFinish - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "still running one frame before its end";
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    c.check(node);
}

// The last argument names each test after its case, so the names must be unique and hold only
// characters that GoogleTest allows in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionEndState,
    ::testing::Values(
        EndStateCase{"MoveTo", [] { return MoveTo::create(0.5f, {100, 50}); }, 30,
                     [](Node* n) { EXPECT_EQ(n->position(), (Vec2{100, 50})); }},
        EndStateCase{"MoveBy", [] { return MoveBy::create(0.5f, {5, -5}); }, 30,
                     [](Node* n) { EXPECT_EQ(n->position(), (Vec2{15, 5})); }},
        EndStateCase{"ScaleTo", [] { return ScaleTo::create(0.25f, 1.6f); }, 15,
                     [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 1.6f); EXPECT_FLOAT_EQ(n->scaleY(), 1.6f); }},
        EndStateCase{"FadeIn", [] { return FadeIn::create(0.5f); }, 30,
                     [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
        EndStateCase{"FadeOut", [] { return FadeOut::create(0.5f); }, 30,
                     [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        EndStateCase{"FadeTo", [] { return FadeTo::create(0.5f, 100); }, 30,
                     [](Node* n) { EXPECT_EQ(n->opacity(), 100); }},
        EndStateCase{"Sequence", [] {
            // The times add up, 30 + 30 + 30 = 90 frames, and the MoveBy starts from where the
            // MoveTo ended: {0, 0} plus {1, 2}.
            return Sequence::create({MoveTo::create(0.5f, {0, 0}), DelayTime::create(0.5f), MoveBy::create(0.5f, {1, 2})});
        }, 90, [](Node* n) { EXPECT_EQ(n->position(), (Vec2{1, 2})); }},
        EndStateCase{"Spawn", [] {
            // Lasts as long as its longest part, 60 frames. The fade is done after 30 and the
            // scaling after 15, and both have to hold their end values until the move is over.
            return Spawn::create({MoveTo::create(1, {0, 0}), FadeOut::create(0.5f), ScaleTo::create(0.25f, 2)});
        }, 60, [](Node* n) {
            EXPECT_EQ(n->position(), (Vec2{0, 0}));
            EXPECT_EQ(n->opacity(), 0);
            EXPECT_FLOAT_EQ(n->scale(), 2);
        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, IntervalActionsPassThroughTheMiddle) {
    node->runAction(MoveTo::create(1, {60, 0}));
    node->runAction(FadeIn::create(1));
    stepFrames(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3f);
    // Half of 255 is 127.5, so the tolerance of 1 accepts either rounding.
    EXPECT_NEAR(node->opacity(), 128, 1);
}

// A node re-placed from outside half-way takes the rest of its move along;
// a move heading for a place given by a function lands where it stands at the end.
TEST_F(ActionTest, AMoveFollowsAnOutsideShiftAndAMovingEnd) {
    // The third case captures this by reference, so changing it while the action runs moves the
    // place the action heads for.
    Vec2 goal{100, 0};
    struct Case { const char* name; std::function<Action*()> make; Vec2 end; };
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, {100, 0}); }, {100, 30}},
        {"MoveBy", [] { return MoveBy::create(1, {100, 0}); }, {100, 30}},
        {"MoveTo a moving end", [&] { return MoveTo::create(1, [&] { return goal; }); }, {200, 0}},
    };
    for (const Case& c : cases) {
        goal = {100, 0};
        node->setPosition({0, 0});
        node->runAction(c.make());
        stepFrames(30);
        // Shifts only y, so x still shows the plain half-way value of 50. The first two cases keep
        // the 30 to their end, while the third drops it and lands on the goal itself.
        node->setPosition(node->position() + Vec2{0, 30});
        // Set after the first 30 frames, so the half-way x of the third case still comes from the
        // old goal of 100 and only its end moves to 200.
        goal = {200, 0};
        EXPECT_NEAR(node->position().x, 50, 1e-3f) << c.name << ": half-way";
        // One frame more than the half second left, so that a rounding error in the summed frame
        // times can't leave the action unfinished.
        stepFrames(31);
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
        EXPECT_NEAR(node->position().x, c.end.x, 1e-3f) << c.name;
        EXPECT_NEAR(node->position().y, c.end.y, 1e-3f) << c.name;
    }
}

TEST_F(ActionTest, SequenceFiresItsCallsInOrderAndOnTime) {
    std::vector<std::string> calls;
    // Held here so that the pointer compared inside the callback stays valid for the whole test.
    RefPtr<Ref> data = String::create("payload");
    node->runAction(Sequence::create({
        CallFunc::create([&] { calls.push_back("plain"); }),
        DelayTime::create(0.5f),
        CallFuncN::create([&](Node* n) { calls.push_back(n == node ? "node" : "wrong node"); }),
        CallFuncND::create([&](Node* n, Ref* d) {
            calls.push_back(n == node && d == data.get() ? "node+data" : "wrong");
        }, data.get()),
    }));
    // A call takes no time, so the first one fires in the first frame. The two behind the delay
    // fire together in frame 30, when its 0.5 s are over.
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));
    stepFrames(29);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "node", "node+data"}));
}

TEST_F(ActionTest, CallFuncNDKeepsItsDataAlive) {
    // The data object is autoreleased; the pool drains every frame before the call.
    std::string seen;
    // The delay of 0.1 s is 6 frames, so several pool drains pass before the call, and only a
    // reference held by the action can keep the string alive until then.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncND::create([&](Node*, Ref* d) {
        seen = static_cast<String*>(d)->str();
    }, String::create("kept"))}));
    stepFrames(10);
    EXPECT_EQ(seen, "kept");
}

TEST_F(ActionTest, MemberFunctionForms) {
    struct Owner {
        int plain = 0, withNode = 0;
        void tick() { ++plain; }
        void tickNode(Node*) { ++withNode; }
    } owner;
    // Neither call takes any time, so a single frame is enough for both. The actions get a pointer
    // to the local owner, which outlives them here.
    node->runAction(Spawn::create({CallFunc::create(&owner, &Owner::tick), CallFuncN::create(&owner, &Owner::tickNode)}));
    stepFrames(1);
    EXPECT_EQ(owner.plain, 1);
    EXPECT_EQ(owner.withNode, 1);
}

TEST_F(ActionTest, RemoveSelfRemovesAndCleansUp) {
    // Holds a reference of its own, so the node can still be read after its parent has let it go.
    RefPtr<Node> watched(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    // Would run for 5 s, so it is certain to be under way when the node is removed after 6 frames,
    // and the removal has to stop it.
    node->runAction(MoveBy::create(5, {1, 1}));
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    stepFrames(6);
    EXPECT_EQ(watched->parent(), nullptr);
    EXPECT_EQ(watched->numberOfRunningActions(), 0u);
    EXPECT_FALSE(watched->isScheduled("tick"));
}

TEST_F(ActionTest, RemoveSelfOfAnOtherwiseUnownedNodeIsSafe) {
    // Only the parent owns the node; removing itself from inside its own action must not crash.
    node->runAction(RemoveSelf::create());
    stepFrames(2);
    EXPECT_EQ(Director::shared().runningScene()->childrenCount(), 0u);
}

// The 150 frames hold exactly five laps of 0.5 s. If the time left over at the end of a lap were
// lost, the laps would drift and the fifth could fall outside the window.
TEST_F(ActionTest, RepeatForeverCarriesOvershootAndNeverEnds) {
    int laps = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++laps; })})));
    stepFrames(150);  // 2.5 s
    EXPECT_EQ(laps, 5);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // Each lap starts from where the last one ended.
    EXPECT_NEAR(node->position().x, 50, 1e-2f);
}

TEST_F(ActionTest, TagsAndStopping) {
    Action* move = MoveBy::create(1, {10, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeOut::create(1));
    // The node runs the very object it was given, so the pointer can be compared.
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Both actions were stopped before their first frame, so the node must not have moved from its
    // start.
    stepFrames(5);
    EXPECT_EQ(node->position(), (Vec2{0, 0}));
}

// The list of actions changes while one of them is being stepped. The move added by the callback
// must survive the stop that came just before it, and the second callback must not fire.
TEST_F(ActionTest, StoppingFromInsideAnActionIsSafe) {
    // A callback in a sequence stops every action of the node, itself included, then runs a new one.
    int after = 0;
    node->runAction(Sequence::create({CallFunc::create([&] {
        node->stopAllActions();
        node->runAction(MoveTo::create(0.1f, {9, 9}));
    }), CallFunc::create([&] { ++after; })}));
    stepFrames(10);
    EXPECT_EQ(after, 0) << "the stopped sequence goes no further";
    EXPECT_EQ(node->position(), (Vec2{9, 9}));
}

TEST_F(ActionTest, CopiesRunIndependently) {
    // The reference keeps the action alive after the node has finished with it, so that it can be
    // run a second time below.
    RefPtr<Action> stored(Sequence::create({MoveBy::create(0.5f, {10, 0}), FadeTo::create(0.5f, 0)}));
    Node* other = Node::create();
    Director::shared().runningScene()->addChild(other);
    node->runAction(stored.get());
    stepFrames(30);
    // Copied half-way, when the original has done its move. The copy still has to start from the
    // beginning, as the other node's own move to {10, 0} shows.
    other->runAction(stored->copy());
    stepFrames(60);
    EXPECT_EQ(node->position(), (Vec2{10, 0}));
    EXPECT_EQ(other->position(), (Vec2{10, 0}));
    EXPECT_EQ(other->opacity(), 0);
    // A finished action can run again.
    node->runAction(stored.get());
    stepFrames(30);
    // Only the first half has run again, and MoveBy counts from where the node stands: 10 + 10 =
    // 20.
    EXPECT_EQ(node->position(), (Vec2{20, 0}));
}

TEST_F(ActionTest, ProgressDrivesPercentageNodesOnly) {
    class Bar : public Node, public PercentageNode {
    public:
        void setPercentage(float p) override { percentage_ = p; }
        float percentage() const override { return percentage_; }
        // Starts at -1, a value that no progress in this test produces.
        float percentage_ = -1;
    };
    auto* bar = new Bar;
    // Gives the reference from new to the pool, which leaves the scene as the bar's owner once it
    // is added.
    bar->autorelease();
    Director::shared().runningScene()->addChild(bar);
    bar->runAction(ProgressFromTo::create(1, 20, 100));
    node->runAction(ProgressFromTo::create(1, 0, 100));  // not a percentage node: left alone
    stepFrames(30);
    // Half of the way from 20 to 100: 20 + 40 = 60.
    EXPECT_NEAR(bar->percentage(), 60, 0.1f);
    stepFrames(30);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
    // A zero-length progress lands at once.
    bar->runAction(ProgressFromTo::create(0, 0, 100));
    stepFrames(1);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
}

// The move covers 1 unit a frame: 10 frames give 10, the 30 paused ones add nothing, and 10 more
// give 20. The paused time must not be caught up after resume.
TEST_F(ActionTest, PausedDirectorHoldsActions) {
    node->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(10);
    Director::shared().pause();
    stepFrames(30);
    EXPECT_NEAR(node->position().x, 10, 1e-3f);
    Director::shared().resume();
    stepFrames(10);
    EXPECT_NEAR(node->position().x, 20, 1e-3f);
}

TEST_F(ActionTest, ActionsOnNodesOffStageWaitForTheStage) {
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(0.1f, {5, 0}));
    stepFrames(10);
    EXPECT_EQ(loose->position(), (Vec2{0, 0}));
    // The action's 0.1 s count from here and not from runAction, so the 6 frames that follow
    // complete it.
    Director::shared().runningScene()->addChild(loose.get());
    stepFrames(6);
    EXPECT_EQ(loose->position(), (Vec2{5, 0}));
}

}  // namespace
