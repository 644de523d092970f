#include "engine/core/workers.h"

#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

class Pool {
public:
    static Pool& Instance() {
        static Pool* pool = new Pool;
        return *pool;
    }

    std::size_t Size() const { return _size; }

    void Post(std::function<void()> job) {
        const std::scoped_lock lock(_mutex);
        _jobs.push_back(std::move(job));
        _wake.notify_one();
    }

private:
    Pool() {
        for (std::size_t i = 0; i < _size; ++i) std::thread([this] { Work(); }).detach();
    }

    [[noreturn]] void Work() {
        for (;;) {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return !_jobs.empty(); });
            const auto job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            Log::Guarded("a worker", job);
        }
    }

    const std::size_t _size = std::max(3u, std::thread::hardware_concurrency()) - 1;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
};

/// Shared with the workers, since one may only get to it after the loop has ended. Indices go out in blocks, so that
/// a short body does not spend its time on the counters that every thread shares.
struct Loop {
    const std::function<void(std::size_t)>* body;
    std::size_t count, block;
    std::atomic<std::size_t> next, done;
    std::atomic<bool> failed;
    std::exception_ptr error;

    void Work() {
        for (std::size_t first; (first = next.fetch_add(block)) < count;) {
            const std::size_t last = std::min(count, first + block);
            for (std::size_t index = first; index < last; ++index) {
                try {
                    if (!failed) (*body)(index);
                } catch (...) {
                    if (!failed.exchange(true)) error = std::current_exception();
                }
            }
            if (done.fetch_add(last - first) + (last - first) == count) done.notify_all();
        }
    }
};

} // namespace

void PostToWorker(std::function<void()> job) {
    Pool::Instance().Post(std::move(job));
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body) {
    if (count == 0) return;
    const auto loop = std::make_shared<Loop>();
    loop->body = &body;
    loop->count = count;
    const std::size_t helpers = std::min(count - 1, Pool::Instance().Size());
    // Some eight blocks for each thread, which keeps them all busy to the end where the bodies differ in length.
    loop->block = std::max<std::size_t>(1, count / ((helpers + 1) * 8));
    for (std::size_t i = helpers; i > 0; --i) PostToWorker([loop] { loop->Work(); });
    loop->Work();
    for (std::size_t seen; (seen = loop->done) < count;) loop->done.wait(seen);
    if (loop->error) std::rethrow_exception(loop->error);
}

} // namespace Engine
