#pragma once

#include "engine/reactive/scheduler.h"
#include "engine/reactive/sink.h"
#include "engine/reactive/streams.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

/// The value of a stream that only says "now".
struct Unit {
    bool operator==(const Unit&) const = default;
};

namespace Detail {
/// Handlers and selectors may leave out the value they do not need.
template <class F, class T>
decltype(auto) Call(F& function, const T& value) {
    if constexpr (std::is_invocable_v<F&, const T&>)
        return function(value);
    else
        return function();
}
template <class F, class T>
using CallResult = std::decay_t<decltype(Call(std::declval<F&>(), std::declval<const T&>()))>;
} // namespace Detail

/// One subscriber, as the source of a stream sees it.
template <class T>
class Observer {
public:
    explicit Observer(Detail::Sink sink) : _sink(std::move(sink)) {}

    void OnNext(const T& value) const { _sink.Next(std::addressof(value)); }
    void OnCompleted() const { _sink.Complete(); }
    /// Ends `subscription` when this subscriber leaves.
    void Add(Subscription subscription) const { _sink.Life().Add(std::move(subscription)); }

private:
    Detail::Sink _sink;
};

/// A stream of values: a cheap, copyable recipe that does nothing until it is subscribed to. Delivery is synchronous,
/// re-entrant and in subscription order, and each subscriber has its own state in every operator. There is no error
/// channel: an exception from a handler is logged, and the stream goes on.
template <class T>
class Observable {
public:
    using Element = T;

    /// A stream that stays silent.
    Observable() = default;
    /// `connect` is called with an `Observer<T>` for each subscriber.
    template <class F>
    static Observable Create(F connect) {
        return Observable([connect = std::move(connect)](const Detail::Sink& sink) { connect(Observer<T>(sink)); });
    }

    /// `handler` takes the value, or nothing.
    template <class F>
    Subscription Subscribe(F handler, std::function<void()> completed = {}) const {
        const Detail::Sink sink = MakeSink(std::move(handler), std::move(completed));
        if (_connect) _connect(sink);
        return sink.Life();
    }
    /// For operators: subscribes for as long as `out` listens, and completes it with this stream.
    template <class U, class F>
    void Feed(const Observer<U>& out, F handler) const {
        Feed(out, std::move(handler), [out] { out.OnCompleted(); });
    }
    template <class U, class F>
    void Feed(const Observer<U>& out, F handler, std::function<void()> completed) const {
        const Detail::Sink sink = MakeSink(std::move(handler), std::move(completed));
        out.Add(sink.Life());
        if (_connect) _connect(sink);
    }

    template <class F, class U = Detail::CallResult<F, T>>
    Observable<U> Select(F selector) const {
        return Lift<U>(
            [=](const Observer<U>& out, const T& value) mutable { out.OnNext(Detail::Call(selector, value)); });
    }
    template <class U>
    Observable<U> SelectValue(U constant) const {
        return Select([=] { return constant; });
    }
    Observable<Unit> SelectUnit() const { return SelectValue(Unit{}); }

    template <class F>
    Observable Where(F test) const {
        return Lift<T>([=](const Observer<T>& out, const T& value) mutable {
            if (Detail::Call(test, value)) out.OnNext(value);
        });
    }
    Observable<Unit> WhereIs(T wanted) const {
        return Where([=](const T& value) { return value == wanted; }).SelectUnit();
    }
    template <class F>
    Observable Do(F effect) const {
        return Where([=](const T& value) mutable {
            Detail::Call(effect, value);
            return true;
        });
    }
    Observable DistinctUntilChanged() const {
        return Where([last = std::optional<T>()](const T& value) mutable {
            if (last && *last == value) return false;
            last = value;
            return true;
        });
    }
    /// Each value but the first, as (previous, current).
    Observable<std::pair<T, T>> Pairwise() const {
        return Lift<std::pair<T, T>>([last = std::optional<T>()](const auto& out, const T& value) mutable {
            if (const auto previous = std::exchange(last, value)) out.OnNext({*previous, value});
        });
    }

    Observable Skip(int count) const {
        return Where([count]() mutable { return count <= 0 || (--count, false); });
    }
    template <class F>
    Observable SkipWhile(F test) const {
        return Where([=, open = false](const T& value) mutable { return open || (open = !Detail::Call(test, value)); });
    }
    Observable Take(int count) const {
        return Lift<T>([count](const Observer<T>& out, const T& value) mutable {
            if (count-- > 0) out.OnNext(value);
            if (count <= 0) out.OnCompleted();
        });
    }
    Observable First() const { return Take(1); }
    template <class F>
    Observable TakeWhile(F test) const {
        return Lift<T>([=](const Observer<T>& out, const T& value) mutable {
            Detail::Call(test, value) ? out.OnNext(value) : out.OnCompleted();
        });
    }
    template <class U>
    Observable TakeUntil(Observable<U> stop) const {
        return Create([source = *this, stop](const Observer<T>& out) {
            stop.Feed(out, [out] { out.OnCompleted(); }, {});
            source.Feed(out, Forward(out));
        });
    }
    Observable StartWith(T first) const {
        return Create([source = *this, first](const Observer<T>& out) {
            out.OnNext(first);
            source.Feed(out, Forward(out));
        });
    }

    Observable Merge(Observable other) const {
        return Create([source = *this, other](const Observer<T>& out) {
            const auto completed = [out, open = std::make_shared<int>(2)] {
                if (--*open == 0) out.OnCompleted();
            };
            source.Feed(out, Forward(out), completed);
            other.Feed(out, Forward(out), completed);
        });
    }
    /// Once both have a value, `combine` of the latest two whenever either changes.
    template <class U, class F, class R = std::invoke_result_t<F, T, U>>
    Observable<R> CombineLatest(Observable<U> other, F combine) const {
        return Observable<R>::Create([source = *this, other, combine](const Observer<R>& out) {
            const auto latest = std::make_shared<std::pair<std::optional<T>, std::optional<U>>>();
            const auto emit = [=] {
                if (latest->first && latest->second) out.OnNext(combine(*latest->first, *latest->second));
            };
            source.Feed(out, [=](const T& value) { latest->first = value, emit(); }, {});
            other.Feed(out, [=](const U& value) { latest->second = value, emit(); }, {});
        });
    }
    /// Follows the stream that `selector` gives for the latest value, and leaves the one before.
    template <class F, class Inner = Detail::CallResult<F, T>, class U = typename Inner::Element>
    Observable<U> SelectSwitch(F selector) const {
        return Observable<U>::Create([source = *this, selector](const Observer<U>& out) {
            const auto follow = [out, selector, inner = Subscription()](const T& value) mutable {
                const Subscription turn([] {});
                std::exchange(inner, turn).Dispose();
                out.Add(turn);
                turn.Add(Detail::Call(selector, value).Subscribe([out](const U& next) { out.OnNext(next); }));
            };
            source.Feed(out, follow, {});
        });
    }

    /// A trailing debounce: the last value, once `silence` has passed without another.
    Observable Throttle(Seconds silence, TimeBase base = TimeBase::Scaled) const {
        return Postpone(silence, base, true);
    }
    /// Every value, `delay` later.
    Observable Delay(Seconds delay, TimeBase base = TimeBase::Scaled) const { return Postpone(delay, base, false); }

protected:
    explicit Observable(std::function<void(const Detail::Sink&)> connect) : _connect(std::move(connect)) {}

private:
    template <class F>
    static Detail::Sink MakeSink(F handler, std::function<void()> completed) {
        return {[handler = std::move(handler)](const void* value) mutable {
                    Detail::Call(handler, *static_cast<const T*>(value));
                },
                std::move(completed)};
    }
    static auto Forward(const Observer<T>& out) {
        return [out](const T& value) { out.OnNext(value); };
    }
    /// Each subscriber gets its own copy of `step`, and so of the state that it captured.
    template <class U, class F>
    Observable<U> Lift(F step) const {
        return Observable<U>::Create([source = *this, step](const Observer<U>& out) {
            source.Feed(out, [out, step = F(step)](const T& value) mutable { step(out, value); });
        });
    }
    Observable Postpone(Seconds delay, TimeBase base, bool onlyLatest) const {
        return Create([=, source = *this](const Observer<T>& out) {
            const auto later = [=](std::function<void()> action) {
                Subscription timer = Scheduler::Current().After(delay, base, std::move(action));
                out.Add(timer);
                return timer;
            };
            const auto postpone = [=, pending = Subscription()](const T& value) mutable {
                if (onlyLatest) pending.Dispose();
                pending = later([out, value] { out.OnNext(value); });
            };
            source.Feed(out, postpone, [=] { later([out] { out.OnCompleted(); }); });
        });
    }

    std::function<void(const Detail::Sink&)> _connect;
};

} // namespace Engine
