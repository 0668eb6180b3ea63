#pragma once

// The memory a piece of code asks for on the calling thread (measure), or in
// the whole process while it runs (measureProcess: its helper threads too),
// measured through the AddressSanitizer's allocation hooks (the tests are
// built with it). Every allocation counts, Qt's containers included, however
// they allocate. Without the sanitizer nothing can be measured: `available`
// says so.

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define PURROW_ALLOCATION_HOOKS 1
// The sanitizer's own interface (g++ ships no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, std::size_t),
                                              void (*freeHook)(const volatile void *));
std::size_t __sanitizer_get_allocated_size(const volatile void *pointer);
}
#endif

namespace allocationmeter {

struct Usage {
    qint64 largestBlock = 0;  // the largest single allocation
    qint64 peak = 0;          // the most held at once, above what was held at the start
};

#ifdef PURROW_ALLOCATION_HOOKS
inline constexpr bool available = true;

namespace detail {
struct Counter {
    Usage usage;
    qint64 held = 0;
};
inline thread_local Counter *active = nullptr;

// The same for every thread at once.
struct ProcessCounter {
    std::atomic<qint64> held{0};
    std::atomic<qint64> peak{0};
    std::atomic<qint64> largestBlock{0};
};
// Static, so that a thread that has just seen it switched on may still count
// into it after it is switched off.
inline ProcessCounter processCounter;
inline std::atomic<ProcessCounter *> process{nullptr};

inline void raise(std::atomic<qint64> &value, qint64 candidate)
{
    qint64 seen = value.load();
    while (candidate > seen && !value.compare_exchange_weak(seen, candidate)) {
    }
}

inline void onMalloc(const volatile void *, std::size_t size)
{
    if (Counter *counter = active) {
        counter->held += qint64(size);
        counter->usage.peak = std::max(counter->usage.peak, counter->held);
        counter->usage.largestBlock = std::max(counter->usage.largestBlock, qint64(size));
    }
    if (ProcessCounter *counter = process.load()) {
        raise(counter->peak, counter->held.fetch_add(qint64(size)) + qint64(size));
        raise(counter->largestBlock, qint64(size));
    }
}
inline void onFree(const volatile void *pointer)
{
    Counter *counter = active;
    ProcessCounter *all = process.load();
    if (!counter && !all)
        return;
    const qint64 size = qint64(__sanitizer_get_allocated_size(pointer));
    if (counter)
        counter->held -= size;
    if (all)
        all->held.fetch_sub(size);
}
inline void installOnce()
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    Q_UNUSED(installed);
}
} // namespace detail

// Runs work and reports what it allocated on this thread.
template <typename Work>
Usage measure(Work &&work)
{
    detail::installOnce();
    detail::Counter counter;
    detail::active = &counter;
    work();
    detail::active = nullptr;
    return counter.usage;
}

// Runs work and reports what the whole process allocated meanwhile.
template <typename Work>
Usage measureProcess(Work &&work)
{
    detail::installOnce();
    detail::ProcessCounter &counter = detail::processCounter;
    counter.held.store(0);
    counter.peak.store(0);
    counter.largestBlock.store(0);
    detail::process.store(&counter);
    work();
    detail::process.store(nullptr);
    return {counter.largestBlock.load(), counter.peak.load()};
}
#else
inline constexpr bool available = false;

template <typename Work>
Usage measure(Work &&work)
{
    work();
    return {};
}

template <typename Work>
Usage measureProcess(Work &&work)
{
    work();
    return {};
}
#endif

} // namespace allocationmeter
