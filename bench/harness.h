#pragma once

// A small benchmark harness: each figure is registered with a name, runs in
// batches, and prints "name: median unit" from the median of the batches.

#include <QString>
#include <functional>

namespace bench {

struct Figure {
    QString name;
    // Sets up and returns the operation to time; called once.
    std::function<std::function<void()>()> setup;
    int batches = 31;
    int perBatch = 100;
};

bool registerFigure(Figure figure);
int runAll(const QString &filter);

} // namespace bench

#define PURROW_BENCH_CONCAT2(a, b) a##b
#define PURROW_BENCH_CONCAT(a, b) PURROW_BENCH_CONCAT2(a, b)
#define PURROW_BENCHMARK(figure) \
    static const bool PURROW_BENCH_CONCAT(purrow_bench_, __LINE__) = bench::registerFigure(figure)
