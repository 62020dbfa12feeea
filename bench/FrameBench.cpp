#include "platform/Engine.h"
#include "platform/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// Has one method that can be called by name, scheduled far ahead so it stays pending.
class Waiter : public fb::ComponentOf<Waiter> {
public:
    static constexpr const char* kTypeName = "Waiter";
    Waiter() { method("wake", &Waiter::wake); }
    void wake() {}
};

// One frame of a busy scene: 2,000 objects, 200 pending calls by name, 100 running tweens.
void BM_BusyFrame(benchmark::State& state) {
    fb::EngineConfig c;
    c.logToStderr = false;
    fb::Engine engine(c);
    std::vector<fb::Object*> objects;
    for (int i = 0; i < 2000; ++i) objects.push_back(&engine.createObject("o" + std::to_string(i)));
    for (int i = 0; i < 200; ++i) objects[static_cast<size_t>(i)]->addComponent<Waiter>().invoke("wake", 1e9);
    for (int i = 0; i < 100; ++i) {
        fb::Object& o = *objects[static_cast<size_t>(1000 + i)];
        if (i % 2)
            engine.tweens().moveLocal(o, {10, 5, 0}, 1.f).ease(fb::Ease::OutQuad).loops(-1, fb::LoopType::Yoyo);
        else
            engine.tweens().scale(o, {2, 2, 2}, 0.7f).loops(-1);
    }
    for (auto _ : state) engine.step(1.0 / 60);
    state.counters["tweens"] = static_cast<double>(engine.tweens().runningCount());
}
BENCHMARK(BM_BusyFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// Ending one object's tweens (a coin that arrives: complete, then kill, as HeroCoins does) and
// starting the next coin's flight, with this many other coins in flight.
void BM_CoinArrivesAmongFlyingCoins(benchmark::State& state) {
    fb::EngineConfig c;
    c.logToStderr = false;
    fb::Engine engine(c);
    std::vector<fb::Object*> coins;
    for (int64_t i = 0; i < state.range(0); ++i) {
        coins.push_back(&engine.createObject("coin" + std::to_string(i)));
        engine.tweens().move(*coins.back(), {100, 100, 0}, 1e6f);
    }
    size_t next = 0;
    for (auto _ : state) {
        fb::Object& coin = *coins[next];
        next = (next + 1) % coins.size();
        engine.tweens().complete(coin);
        engine.tweens().kill(coin);
        engine.tweens().move(coin, {100, 100, 0}, 1e6f);
    }
    state.counters["tweens"] = static_cast<double>(engine.tweens().runningCount());
}
BENCHMARK(BM_CoinArrivesAmongFlyingCoins)->Arg(1'000)->Arg(10'000);

} // namespace
