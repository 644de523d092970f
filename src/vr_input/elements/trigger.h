#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/elements/axis_1d.h"
#include "vr_input/elements/button.h"
#include "vr_input/elements/trigger_settings.h"

namespace InputElements {

/// An analogue trigger: half-way it holds, and all the way it clicks.
class Trigger final : public Axis1D {
public:
    /// `settings` are shared, and must outlive it.
    Trigger(const Engine::Observable<float>& axis, const TriggerSettings& settings, std::unique_ptr<Button> press = {},
            Axes id = Axes::None);
    Trigger(Axes id, const TriggerSettings& settings);

    /// Null if it has none.
    Button* Press() const { return _press.get(); }
    float HoldStartedThreshold() const { return _settings.holdStartedThreshold; }
    float HoldCompletedThreshold() const { return _settings.holdCompletedThreshold; }
    float ClickThreshold() const { return _settings.clickThreshold; }
    /// At or beyond the click threshold.
    bool IsPressed() const { return Value().Value() >= ClickThreshold(); }

    Engine::Observable<> OnClick() const;
    Engine::Observable<> OnHoldStarted() const { return _onHoldStarted; }
    Engine::Observable<> OnHoldCompleted() const { return _onHoldCompleted; }

    void SetEnabled(bool enabled) override;

private:
    void Moved(float travel);

    const TriggerSettings& _settings;
    const std::unique_ptr<Button> _press;
    Engine::Subject<> _onHoldStarted, _onHoldCompleted;
    bool _holding = false;
    Engine::SerialDisposable _watch;
};

} // namespace InputElements
