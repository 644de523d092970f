#pragma once

#include "foundation/reactive/updatable_dispatcher.h"

#include <functional>
#include <type_traits>

namespace Utilities {

/// Polls a value when its owner says, and reports each change. To poll every frame, use the engine's `Watch`.
template <class T>
class ValueChangeNotifier final : public UpdatableDispatcher::IUpdatable {
public:
    /// `action` takes nothing, the new value, or the old and the new one.
    template <class Action>
    ValueChangeNotifier(std::function<T()> getter, Action action, bool notifyOnCreate = false)
        : _getter(std::move(getter)), _action(TakingBoth(std::move(action))), _lastValue(_getter()) {
        if (notifyOnCreate) _action(T{}, _lastValue);
    }

    void Update() override {
        T value = _getter();
        if (value == _lastValue) return;
        _action(_lastValue, value);
        _lastValue = std::move(value);
    }

private:
    template <class Action>
    static auto TakingBoth(Action action) {
        return [action = std::move(action)](const T& before, const T& after) mutable {
            if constexpr (std::is_invocable_v<Action&, T, T>)
                action(before, after);
            else if constexpr (std::is_invocable_v<Action&, T>)
                action(after);
            else
                action();
        };
    }

    std::function<T()> _getter;
    std::function<void(const T&, const T&)> _action;
    T _lastValue;
};

template <class Getter, class Action>
void AddValueChangeNotifier(UpdatableDispatcher::UpdatableDispatcher& updatables, Getter getter, Action action,
                            bool notifyOnCreate = false) {
    using Notifier = ValueChangeNotifier<std::decay_t<std::invoke_result_t<Getter>>>;
    updatables.RegisterAction(std::make_shared<Notifier>(std::move(getter), std::move(action), notifyOnCreate));
}

} // namespace Utilities
