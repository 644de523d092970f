#pragma once

#include "engine/devices/device.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"

namespace Engine {

/// The main loop: it joins a `Device`, a `World` and that world's `Graphics`. A program owns one.
class Application {
public:
    struct Setup {
        Device::Setup device; ///< Headless, the clock is fixed: each frame counts the same, however long it took.
        Path dataFolder;
        bool development = false;
        /// Of the world's draws of chance; by default a fresh one each run, or 1 headless.
        std::optional<std::uint32_t> seed;
    };

    /// Throws, with a line that says what to do, if the device cannot be opened.
    explicit Application(const Setup& setup);

    World& GetWorld() { return _world; }
    Device& GetDevice() { return *_device; }

    /// Until the world, the device or a signal (Ctrl+C, SIGTERM) asks to quit.
    void Run();
    /// One frame of input and behaviour, with nothing drawn.
    void Step(Instant elapsed);
    /// Shows the main camera's view on the device; black if there is none.
    void Draw();
    /// What the device shows (in a headset, the left eye), with nothing left waiting to be uploaded.
    Image Screenshot();

private:
    void Poll();

    /// Destroyed last, and so once the world is: it lets the threads that the world's calls left running end before
    /// the process goes on to exit, for a few seconds at the most.
    struct DetachedThreadsEnd {
        DetachedThreadsEnd() = default;
        DetachedThreadsEnd(const DetachedThreadsEnd&) = delete;
        DetachedThreadsEnd& operator=(const DetachedThreadsEnd&) = delete;
        ~DetachedThreadsEnd();
    } _detachedThreadsEnd;
    bool _fixedClock;
    std::unique_ptr<Device> _device; ///< Its GL context outlives the world.
    World _world;
};

} // namespace Engine
