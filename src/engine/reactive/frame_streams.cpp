/*
 * Builds streams on the current scheduler's per-frame actions and timers, with a separate entry
 * for each subscription that ends when its subscriber leaves.
 */
#include "engine/reactive/frame_streams.h"

namespace Engine {

Observable<> EveryFrame(Phase phase) {
    return Observable<>::Create(
        [phase](const Observer<Unit>& out) { out.Add(Scheduler::Current().Every(phase, [out] { out.OnNext({}); })); });
}

Observable<> Timer(Seconds delay, TimeBase base) {
    return Observable<>::Create([=](const Observer<Unit>& out) {
        out.Add(Scheduler::Current().After(delay, base, [out] {
            out.OnNext({});
            out.OnCompleted();
        }));
    });
}

Observable<int> Interval(Seconds period, TimeBase base) {
    return Observable<int>::Create([=](const Observer<int>& out) {
        EveryFrame().Feed(out, [=, due = Time::Now(base) + period, count = 0]() mutable {
            const Instant now = Time::Now(base) + TimeTolerance;
            if (now < due) return;
            // Keeps the beat, but does not catch up on beats that a long frame missed.
            due += period;
            // With a 1 s period due at 1, a frame at 3.5 first gives 2, already past, so the next
            // beat falls at 4.5.
            if (due < now) due = now + period;
            out.OnNext(count++);
        });
    });
}

} // namespace Engine
