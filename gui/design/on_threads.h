#pragma once
// Independent pieces of work spread over threads: the road's classes and spacings, the
// luminaires a search or a multi-file run prepares.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lumivia {

// Runs `work(i)` for each i in [0, count), once, on up to `jobs` threads (the calling thread
// one of them), and returns when all are done. Pieces for different i run at once, so they
// must share nothing they change.
template <typename Work>
void OnThreads(int count, int jobs, Work work)
{
    const int threads = std::clamp(jobs, 1, std::max(count, 1));
    std::atomic<int> next{0};
    const auto worker = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace lumivia
