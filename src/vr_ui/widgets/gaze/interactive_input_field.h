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
        InteractiveUIBaseObject::Setup base;
        Ref<Ui::InputField> inputField;
        Ref<Ui::Image> highlight;
        Color highlightColor{0.96f, 0.2f, 0.26f}, originalColor = Colors::White;
        Ref<Tools::InteractiveObjects::ToggleGroupElements> toggleGroup;
        Ref<InteractiveUIBaseObject> submitObject;
    };
    explicit InteractiveInputField(Setup setup) : InteractiveUIBaseObject(setup.base), _setup(std::move(setup)) {}

    Ui::InputField& InputField() const { return *_setup.inputField; }
    const Ref<InteractiveUIBaseObject>& SubmitInteractiveObject() const { return _setup.submitObject; }
    void SubmitObject();

    void OnClick() override;
    void OnSelect() override;
    void OnDeselect() override;
    void SetSpecificUISkin(Color colour) override;
    void ClickAnimation() override { Punch(_setup.highlight, Vec3(1)); }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnGazeOnFirst() override { ShowGaze(true); }
    void OnGazeOffLast() override { ShowGaze(false); }
    void ShowGaze(bool on);
    void ShowSelected(bool selected);

    Setup _setup;
    Tween _tint;
};

} // namespace UI
