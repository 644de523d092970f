#pragma once

#include "engine/reactive/observable.h"

#include <deque>

namespace Engine {

/// `combine` of the n-th value of `first` with the n-th of `second`, once both have given it. It completes when either
/// has completed and nothing of it waits for a partner.
template <class T, class U, class F, class R = std::invoke_result_t<F, T, U>>
Observable<R> Zip(Observable<T> first, Observable<U> second, F combine) {
    return Observable<R>::Create([first, second, combine](const Observer<R>& out) {
        struct Queues {
            std::deque<T> first;
            std::deque<U> second;
            bool firstDone = false, secondDone = false;
        };
        const auto queues = std::make_shared<Queues>();
        const auto pair = [=] {
            while (!queues->first.empty() && !queues->second.empty()) {
                T left = std::move(queues->first.front());
                U right = std::move(queues->second.front());
                queues->first.pop_front(), queues->second.pop_front();
                out.OnNext(combine(left, right));
            }
            if ((queues->firstDone && queues->first.empty()) || (queues->secondDone && queues->second.empty()))
                out.OnCompleted();
        };
        first.Feed(
            out, [=](const T& value) { queues->first.push_back(value), pair(); },
            [=] { queues->firstDone = true, pair(); });
        second.Feed(
            out, [=](const U& value) { queues->second.push_back(value), pair(); },
            [=] { queues->secondDone = true, pair(); });
    });
}

} // namespace Engine
