#pragma once

#include "engine/core/time.h"
#include "engine/reactive/sink.h"

#include <array>
#include <atomic>
#include <map>

namespace Engine {

/// The points of a frame at which streams and services run, each after the components' hook of the same name.
enum class Phase {
    Input, ///< Before anything else of the frame: devices and network messages.
    PhysicsStep,
    Pointing, ///< After the physics steps and before the frame's hooks: every pointer casts here, so that whatever
              ///< reads a hit in the frame reads this frame's, in whichever order it subscribed.
    Frame,
    LateFrame,
    EndOfFrame,
};

/// The clock and everything that waits on it. The `World` owns and drives one; the application sees it only through
/// `Time`, the timed streams and the task waits.
class Scheduler {
public:
    explicit Scheduler(std::chrono::system_clock::time_point start) : _start(start) {}
    ~Scheduler();

    static Scheduler& Current();
    static Scheduler* CurrentIfAny();
    static void SetCurrent(Scheduler* scheduler);

    /// Runs `action` once, in the first later frame by which `delay` has passed.
    Subscription After(Seconds delay, TimeBase base, std::function<void()> action);
    Subscription Every(Phase phase, std::function<void()> action);
    /// Ends `subscription` with the world at the latest.
    void Adopt(Subscription subscription) { _adopted.Add(std::move(subscription)); }
    /// Like `PostToWorker`, but `WaitForWorkers` knows of it.
    void Work(std::function<void()> job);

    void Advance(Instant realDelta);
    /// True while another physics step is due in this frame; `Time::Delta` is the step's length until it is not.
    bool NextPhysicsStep();
    void Run(Phase phase);
    void WaitForWorkers() const;
    /// Ends every timer, per-frame action and task.
    void Shutdown();

    Instant Now(TimeBase base) const { return _now[std::size_t(base)]; }
    float Delta() const { return _inPhysicsStep ? Time::PhysicsStep.count() : _delta; }
    float UnscaledDelta() const { return _unscaledDelta; }
    std::chrono::system_clock::time_point Wall() const;
    std::int64_t Frame() const { return _frame; }
    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }

private:
    struct Timer {
        Detail::Sink sink;
        std::int64_t setInFrame;
    };
    void RunTimers();

    std::chrono::system_clock::time_point _start;
    std::array<Instant, 3> _now{};
    Instant _physicsTime{};
    float _delta = 0, _unscaledDelta = 0, _scale = 1;
    std::int64_t _frame = 0;
    bool _inPhysicsStep = false;

    std::array<std::multimap<Instant, Timer>, 3> _timers;
    std::array<Detail::Broadcaster, 6> _phases;
    CompositeDisposable _adopted;
    std::shared_ptr<std::atomic<int>> _jobs = std::make_shared<std::atomic<int>>();
};

/// The slack with which times are compared, so that 24 frames of 1/60 s count as 0.4 s.
inline constexpr Instant TimeTolerance{1e-5};

} // namespace Engine
