#pragma once

#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"

/// A screen button that works as a switch, with a check mark or two alternating images. It starts off.
class UiButtonToggle final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Button> button;
        Engine::Ref<Engine::Ui::Graphic> checkbox, offImage, onImage;
        bool switchIcon = false, showCheckbox = false;
    };
    explicit UiButtonToggle(Setup setup) : _setup(std::move(setup)) {}

    bool IsOn() const { return _isOn.Value(); }
    Engine::Observable<> OnClickAsObservable() const { return _setup.button->Clicked(); }
    /// The present value first.
    Engine::Observable<bool> OnValueChangedAsObservable() const { return _isOn; }
    bool Interactable() const { return _setup.button->IsInteractable(); }
    void SetInteractable(bool interactable) { _setup.button->SetInteractable(interactable); }

    void Toggle();
    void SetVisuals();
    /// Unlike a click, this sets the check mark even without `showCheckbox`.
    void SetState(bool value);

private:
    void OnCreate() override;

    Setup _setup;
    Engine::ReactiveProperty<bool> _isOn;
};
