#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/controls/selectable.h"

namespace Engine::Ui {

class Toggle;

/// Keeps at most one of its toggles on. Toggles join it themselves.
class ToggleGroup final : public Component {
public:
    explicit ToggleGroup(bool allowSwitchOff = false) : _allowSwitchOff(allowSwitchOff) {}

    /// Whether the one that is on may turn itself off.
    bool AllowsSwitchOff() const { return _allowSwitchOff; }
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    bool AnyToggleOn() const;
    /// Turns the others off.
    void NotifyToggleOn(Toggle& toggle, Notify notify = Notify::Yes);
    void SetAllTogglesOff(Notify notify = Notify::Yes);

private:
    void TurnOffAllBut(const Toggle* kept, Notify notify);

    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff;
};

/// On or off. A click or a submit flips it, at most once a frame.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct Setup {
        Ref<Graphic> targetGraphic;
        Ref<Graphic> checkMark; ///< Shown while on.
        Ref<ToggleGroup> group;
        bool isOn = false;
    };
    explicit Toggle(Setup setup);

    bool IsOn() const { return _isOn; }
    /// The one that is on in a group that allows no switching off stays on.
    void SetIsOn(bool on, Notify notify = Notify::Yes);
    /// Changes only.
    Observable<bool> ValueChanged() const { return _valueChanged; }
    const Ref<ToggleGroup>& Group() const { return _group; }
    void SetGroup(Ref<ToggleGroup> group);

    void OnPointerClick(PointerEventData& pointer) override;
    void OnSubmit(BaseEventData&) override { Flip(); }

private:
    friend class ToggleGroup;

    void Flip();
    void Store(bool on, Notify notify);

    Ref<Graphic> _checkMark;
    Ref<ToggleGroup> _group;
    Subject<bool> _valueChanged;
    std::int64_t _flippedInFrame = -1;
    bool _isOn;
};

} // namespace Engine::Ui
