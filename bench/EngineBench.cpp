/*
 * Measures the engine's own cost per frame by stepping 2000 objects to which no components are
 * added.
 */
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    fb::EngineConfig c;
    c.logToStderr = false;
    fb::Engine engine(c);
    for (int i = 0; i < 2000; ++i) engine.createObject("o" + std::to_string(i));
    for (auto _ : state) engine.step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

} // namespace
