#pragma once

#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "support/test_support.h"

namespace Testing {

/// A fresh world on a fixed clock of 50 frames a second, with an empty data folder.
class WorldTest : public testing::Test {
protected:
    static constexpr Engine::Instant FrameTime = std::chrono::milliseconds{20};

    void RunFrames(int count = 1) {
        while (count-- > 0) world->Step(FrameTime);
    }
    void RunFor(Engine::Instant time) { RunFrames(int(std::lround(time / FrameTime))); }
    /// Fails the test unless `condition` comes to hold within a simulated minute, and 30 s of real time for what
    /// waits on a thread that no frame waits for (`RunDetached`).
    void RunUntil(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{30};
        for (int frame = 0; !condition() && (frame < 3000 || std::chrono::steady_clock::now() < limit); ++frame)
            RunFrames();
        ASSERT_TRUE(condition());
    }
    template <class T>
    T Await(const Engine::Task<T>& task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }
    /// Quits, and starts a new world on the same data folder.
    void Restart() {
        world.reset();
        world = std::make_unique<Engine::World>(Engine::World::Setup{.dataFolder = dataFolder.Path()});
    }

    TemporaryFolder dataFolder;
    std::unique_ptr<Engine::World> world =
        std::make_unique<Engine::World>(Engine::World::Setup{.dataFolder = dataFolder.Path()});
};

/// Collects what a stream gives.
template <class T>
class Recorder {
public:
    explicit Recorder(const Engine::Observable<T>& stream)
        : _subscription(stream.Subscribe([this](const T& value) { values.push_back(value); })) {}

    std::vector<T> values;

private:
    Engine::SerialDisposable _subscription;
};

} // namespace Testing
