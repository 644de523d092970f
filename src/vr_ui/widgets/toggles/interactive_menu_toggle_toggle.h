/*
 * Adapts a menu toggle to the IToggle interface by forwarding to the reference it holds, which
 * must be set.
 */
#pragma once

#include "engine/reactive/subject.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"
#include "vr_ui/widgets/toggles/value_toggle_group.h"

namespace VR::Views::UI {

/// Lets a menu toggle serve in a `ValueToggleGroup`.
class InteractiveMenuToggleToggle final : public ::UI::Utilities::IToggle {
public:
    explicit InteractiveMenuToggleToggle(Engine::Ref<::Views::UI::InteractiveMenuToggle> toggle)
        : _toggle(std::move(toggle)) {}

    // The instant stream is used, so a change is heard without the 400 ms wait of the other one.
    Engine::Observable<bool> ValueChanged() const override { return _toggle->OnValueChangedAsObservableInstant(); }
    // A silent set also skips the punch animation, since `notify` is passed for both; a locked
    // toggle ignores the call.
    void SetValue(bool value, bool notify) override { _toggle->SetClicked(value, notify, notify); }

private:
    Engine::Ref<::Views::UI::InteractiveMenuToggle> _toggle;
};

} // namespace VR::Views::UI
