// Cost of one post on the bus as the number of listeners grows; gameplay posts "OnUpdateScore"
// many times per frame.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/base/event_dispatcher.h"
#include "tests/support/allocation_counter.h"

namespace {

// Adding up the payloads gives each delivery a small, visible effect.
class ScoreListener : public engine::Component {
  public:
    int total = 0;
    void OnScore(const EventPayload& payload) { total += payload.GetInt(); }
};

void BM_PostEvent(benchmark::State& state) {
    // Declared first, so it outlives the local names below that refer to its objects.
    engine::World world;
    EventDispatcher& bus = EventDispatcher::Instance();
    std::vector<ScoreListener*> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        auto* l = engine::GameObject::Create("Listener")->AddComponent<ScoreListener>();
        bus.RegisterListener("OnUpdateScore", MakeCallback(l, &ScoreListener::OnScore));
        listeners.push_back(l);
    }
    bus.PostEvent("OnUpdateScore", 1);  // first post sizes the snapshot buffer
    // Taken after the first post, so that registration and the first sizing are not counted.
    const long before = AllocationCount();
    for (auto _ : state) bus.PostEvent("OnUpdateScore", 1);
    // Reading a total keeps the listeners' work from being optimised away; front() needs at least
    // one listener.
    benchmark::DoNotOptimize(listeners.front()->total);
    state.counters["allocs_per_post"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // Counts deliveries, not posts: 1000 posts to 100 listeners are 100000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PostEvent)->Arg(1)->Arg(10)->Arg(100);

// The same post keyed by an HxEventID, with a single listener and no allocation count.
void BM_PostEventHx(benchmark::State& state) {
    engine::World world;
    EventDispatcher& bus = EventDispatcher::Instance();
    auto* l = engine::GameObject::Create("Listener")->AddComponent<ScoreListener>();
    bus.RegisterListener(HxEventID::CoinChanged, MakeCallback(l, &ScoreListener::OnScore));
    for (auto _ : state) bus.PostEvent(HxEventID::CoinChanged, 1);
    benchmark::DoNotOptimize(l->total);
}
BENCHMARK(BM_PostEventHx);

}  // namespace
