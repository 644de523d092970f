/*
 * Declares a field that belongs to an optional group and can pass a submit on to another object.
 * The base class supplies clicks, sound and gaze events, while this class decides how its
 * highlight answers them. The field joins its group on the first frame and leaves it when
 * destroyed.
 */
#pragma once

#include "engine/ui/controls/input_field.h"
#include "vr_ui/widgets/gaze/interactive_ui_base_object.h"
#include "vr_ui/widgets/toggles/toggle_group_elements.h"

namespace UI {

/// Marks an engine input field as the one of its group that is selected for input. It opens no keyboard; for that, see
/// `Views::UI::InteractiveInputField`.
class InteractiveInputField final : public Views::InteractiveUIBaseObject {
public:
    struct Setup {
        // Copied into the base class, which works on that copy through `Base()`; changing this one
        // later has no effect.
        InteractiveUIBaseObject::Setup base;
        Engine::Ref<Engine::Ui::InputField> inputField;
        // Required, like `inputField`: both are used without a null test.
        Engine::Ref<Engine::Ui::Image> highlight;
        Engine::Color highlightColor{0.96f, 0.2f, 0.26f}, originalColor = Engine::Colors::White;
        Engine::Ref<Tools::InteractiveObjects::ToggleGroupElements> toggleGroup;
        Engine::Ref<InteractiveUIBaseObject> submitObject;
    };
    explicit InteractiveInputField(Setup setup) : InteractiveUIBaseObject(setup.base), _setup(std::move(setup)) {}

    Engine::Ui::InputField& InputField() const { return *_setup.inputField; }
    const Engine::Ref<InteractiveUIBaseObject>& SubmitInteractiveObject() const { return _setup.submitObject; }
    void SubmitObject();

    void OnClick() override;
    void OnSelect() override;
    void OnDeselect() override;
    void SetSpecificUISkin(Engine::Color colour) override;
    // The highlight is punched whatever the animation type, and should rest at scale 1, to which
    // the punch returns it.
    void ClickAnimation() override { Punch(_setup.highlight, Engine::Vec3(1)); }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnGazeOnFirst() override { ShowGaze(true); }
    void OnGazeOffLast() override { ShowGaze(false); }
    void ShowGaze(bool on);
    void ShowSelected(bool selected);

    Setup _setup;
    Engine::Tween _tint;
};

} // namespace UI
