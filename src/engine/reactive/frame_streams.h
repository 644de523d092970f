#pragma once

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
template <class F, class T = std::decay_t<std::invoke_result_t<F>>>
Observable<T> Watch(const Object& subject, F read, Phase phase = Phase::Frame) {
    return EveryFrame(phase)
        .StartWith({})
        .TakeWhile([subject = Ref(subject)] { return bool(subject); })
        .Select(std::move(read))
        .DistinctUntilChanged();
}

} // namespace Engine
