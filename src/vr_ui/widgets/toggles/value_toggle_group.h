#pragma once

#include "engine/scene/node.h"

#include <map>

namespace UI::Utilities {

/// Any kind of toggle, as a `ValueToggleGroup` needs it.
class IToggle {
public:
    virtual ~IToggle() = default;
    virtual Engine::Observable<bool> ValueChanged() const = 0;
    virtual void SetValue(bool value, bool notify) = 0;
};

/// Gives each of several toggles one value of an enumeration, and reports the one that is turned on.
/// It does not turn the others off by itself: its owner answers with `SetValueWithoutNotify`.
template <class T>
class ValueToggleGroup {
public:
    explicit ValueToggleGroup(std::map<T, std::shared_ptr<IToggle>> toggles) : _toggles(std::move(toggles)) {
        for (const auto& [value, toggle] : _toggles)
            toggle->ValueChanged().Subscribe([this, value](bool on) { OnToggled(value, on); }).AddTo(_listening);
    }

    /// If so, turning a toggle off reports the enumeration's zero; if not, the toggle is turned on again.
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    Engine::Observable<T> ValueChanged() const { return _valueChanged; }

    void SetValueWithoutNotify(T chosen) {
        for (const auto& [value, toggle] : _toggles) toggle->SetValue(value == chosen, false);
    }
    void Dispose() { _listening.Clear(); }

private:
    void OnToggled(T value, bool on) {
        if (on || _allowSwitchOff)
            _valueChanged.OnNext(on ? value : T{});
        else
            _toggles.at(value)->SetValue(true, false);
    }

    std::map<T, std::shared_ptr<IToggle>> _toggles;
    Engine::Subject<T> _valueChanged;
    Engine::CompositeDisposable _listening;
    bool _allowSwitchOff = false;
};

} // namespace UI::Utilities
