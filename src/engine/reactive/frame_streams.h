#pragma once

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/reactive/observable.h"

namespace Engine {

Observable<> EveryFrame(Phase phase = Phase::Frame);
/// Fires once, `delay` after the subscription.
Observable<> Timer(Seconds delay, TimeBase base = TimeBase::Scaled);
/// Counts 0, 1, 2..., first after one period, and at most once a frame.
Observable<int> Interval(Seconds period, TimeBase base = TimeBase::Scaled);

/// The value of `read` at subscription, and then whenever a frame finds it changed, whether or not `subject` is active.
/// Completes once `subject` is dead, without reading again.
/// A subscriber costs one entry in the frame's phase, which reads and compares in place: a class's worth of figures
/// holds hundreds of watches, and a chain of operators would pass each of them through five sinks every frame.
template <class F, class T = std::decay_t<std::invoke_result_t<F>>>
Observable<T> Watch(const Object& subject, F read, Phase phase = Phase::Frame) {
    return Observable<T>::Create([subject = Ref(subject), read = std::move(read), phase](const Observer<T>& out) {
        auto look = [out, subject, read, last = std::optional<T>()]() mutable {
            if (!subject) return out.OnCompleted();
            T value = read();
            if (last && *last == value) return;
            last = std::move(value);
            out.OnNext(*last);
        };
        // At once, as each frame will: what goes wrong is logged, and the watch goes on.
        Log::Guarded("a handler", look);
        out.Add(Scheduler::Current().Every(phase, std::move(look)));
    });
}

} // namespace Engine
