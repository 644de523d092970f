/*
 * Keeps a world's clocks and runs what waits on them. `Advance` moves the time bases and the frame
 * number, `NextPhysicsStep` uses up scaled time in fixed steps, and `Run` delivers a phase, with
 * due timers following the `Frame` subscribers. The current scheduler is kept per thread; the
 * functions of `Time` go through it and throw where there is none.
 */
#include "engine/reactive/scheduler.h"

#include "engine/core/log.h"
#include "engine/core/workers.h"

#include <stdexcept>

namespace Engine {
namespace {

constexpr Instant LongestFrame{1. / 3};

thread_local Scheduler* current = nullptr;

Detail::Sink SinkFor(std::function<void()> action) {
    return {[action = std::move(action)](const void*) { action(); }, {}};
}

} // namespace

Scheduler::~Scheduler() {
    Shutdown();
    if (current == this) current = nullptr;
}

Scheduler& Scheduler::Current() {
    if (!current) throw std::logic_error("There is no world on this thread");
    return *current;
}

Scheduler* Scheduler::CurrentIfAny() {
    return current;
}

void Scheduler::SetCurrent(Scheduler* scheduler) {
    current = scheduler;
}

Subscription Scheduler::After(Seconds delay, TimeBase base, std::function<void()> action) {
    const Detail::Sink sink = SinkFor(std::move(action));
    _timers[std::size_t(base)].emplace(Now(base) + delay, Timer{sink, _frame});
    // Disposing the phases does not reach timers, so `Shutdown` ends them through this.
    Adopt(sink.Life());
    return sink.Life();
}

Subscription Scheduler::Every(Phase phase, std::function<void()> action) {
    const Detail::Sink sink = SinkFor(std::move(action));
    _phases[std::size_t(phase)].Add(sink);
    return sink.Life();
}

void Scheduler::Work(std::function<void()> job) {
    ++*_jobs;
    // The job shares ownership of the counter, so it can still count itself off after the
    // scheduler is gone.
    PostToWorker([job = std::move(job), jobs = _jobs] {
        Log::Guarded("a worker", job);
        --*jobs;
        jobs->notify_all();
    });
}

void Scheduler::WaitForWorkers() const {
    // `wait` returns on a change, perhaps from 2 to 1, so the count is read again until it is 0.
    for (int running; (running = *_jobs) > 0;) _jobs->wait(running);
}

void Scheduler::Advance(Instant realDelta) {
    // After a 2 s stall at scale 0.5, Unscaled gains 1/3 s, Scaled 1/6 s and Real the full 2 s.
    // This also bounds the physics steps that a stall can make due.
    const Instant unscaled = std::min(realDelta, LongestFrame);
    _unscaledDelta = float(unscaled.count());
    _delta = _unscaledDelta * _scale;
    _now[std::size_t(TimeBase::Scaled)] += unscaled * _scale;
    _now[std::size_t(TimeBase::Unscaled)] += unscaled;
    _now[std::size_t(TimeBase::Real)] += realDelta;
    ++_frame;
}

bool Scheduler::NextPhysicsStep() {
    // Time short of a whole step is left for later frames. The call that returns false also
    // switches `Delta` back to the frame's length.
    _inPhysicsStep = _physicsTime + Time::PhysicsStep <= Now(TimeBase::Scaled) + TimeTolerance;
    if (_inPhysicsStep) _physicsTime += Time::PhysicsStep;
    return _inPhysicsStep;
}

void Scheduler::Run(Phase phase) {
    _phases[std::size_t(phase)].Next(nullptr);
    if (phase == Phase::Frame) RunTimers();
}

void Scheduler::RunTimers() {
    for (std::size_t base = 0; base < _timers.size(); ++base) {
        auto& timers = _timers[base];
        for (auto due = timers.begin(); due != timers.end() && due->first <= _now[base] + TimeTolerance;) {
            // Without this, an action that sets a new timer with no delay would keep the loop
            // going within one frame.
            if (due->second.setInFrame == _frame) {
                ++due;
                continue;
            }
            due->second.sink.Next(nullptr);
            due->second.sink.Complete();
            // Erased only after its action has run: insertions leave multimap iterators valid, so
            // the action may set timers meanwhile.
            due = timers.erase(due);
        }
    }
}

void Scheduler::Shutdown() {
    _adopted.Dispose();
    for (Detail::Broadcaster& phase : _phases) phase.Dispose();
}

std::chrono::system_clock::time_point Scheduler::Wall() const {
    return _start + std::chrono::duration_cast<std::chrono::system_clock::duration>(Now(TimeBase::Real));
}

float Time::Delta() {
    return Scheduler::Current().Delta();
}

float Time::UnscaledDelta() {
    return Scheduler::Current().UnscaledDelta();
}

Instant Time::Now(TimeBase base) {
    return Scheduler::Current().Now(base);
}

std::chrono::system_clock::time_point Time::Wall() {
    return Scheduler::Current().Wall();
}

std::int64_t Time::Frame() {
    return Scheduler::Current().Frame();
}

float Time::Scale() {
    return Scheduler::Current().Scale();
}

void Time::SetScale(float scale) {
    Scheduler::Current().SetScale(scale);
}

} // namespace Engine
