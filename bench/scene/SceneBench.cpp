// The cost of one frame of the scene graph: stepping the actions and timed
// calls of many nodes, and visiting a tree into a draw list.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

Scene* freshScene() {
    Director& director = Director::shared();
    director.resetForTesting();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    director.runWithScene(Scene::create());
    return director.runningScene();
}

// Every node runs a looping move-and-fade and a one-second timer, as sparkles and counters do.
void BM_StepNodesWithActionsAndTimers(benchmark::State& state) {
    Scene* scene = freshScene();
    for (int i = 0; i < state.range(0); ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, {10, 0}), FadeTo::create(0.5f, 10), MoveBy::create(0.5f, {-10, 0})})));
        node->schedule([](float) {}, "tick", 1.0f);
    }
    for (auto _ : state) Director::shared().step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::shared().resetForTesting();
}
BENCHMARK(BM_StepNodesWithActionsAndTimers)->Arg(100)->Arg(1000);

// A tree three levels deep, each node drawing one quad.
class QuadNode : public Node {
public:
    static QuadNode* create() { return static_cast<QuadNode*>((new QuadNode)->autorelease()); }
    void draw(DrawList& list, const AffineTransform& toWorld) override {
        DrawVertex quad[4];
        Vec2 corners[4] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = toWorld.apply(corners[i]);
            quad[i] = {p.x, p.y, 0, 0, {}};
        }
        list.addQuad(nullptr, BlendFunc::alphaBlend(), quad);
    }
};

void BM_VisitTree(benchmark::State& state) {
    Scene* scene = freshScene();
    int perLevel = static_cast<int>(state.range(0));
    for (int i = 0; i < perLevel; ++i) {
        Node* a = QuadNode::create();
        a->setPosition({float(i), 10});
        scene->addChild(a, i % 3 - 1);
        for (int j = 0; j < perLevel; ++j) {
            Node* b = QuadNode::create();
            b->setRotation(float(j));
            a->addChild(b);
            for (int k = 0; k < perLevel; ++k) b->addChild(QuadNode::create(), k % 2);
        }
    }
    DrawList list;
    for (auto _ : state) {
        list.clear();
        Director::shared().render(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * (perLevel + perLevel * perLevel + perLevel * perLevel * perLevel));
    Director::shared().resetForTesting();
}
BENCHMARK(BM_VisitTree)->Arg(10)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
