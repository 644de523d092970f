#pragma once

#include "engine/ui/graphics/text.h"
#include "vr_ui/widgets/base/interactive_ui_menu_element.h"
#include "vr_ui/widgets/toggles/toggle_group_ui_elements.h"

namespace Localization {
class LocalizedText;
}

namespace Views::UI {

/// The on/off key of the menus.
class InteractiveMenuToggle : public InteractiveUiMenuElement, public IToggleGroupable {
public:
    struct Setup {
        InteractiveUiMenuElement::Setup key;
        Ref<ToggleGroupUiElements> toggleGroup;
        bool pressed = false;
        bool allowUserSwitchOff = true;
        /// Of the content and the labels.
        Color selectedColor = Colors::Cyan, idleColor = Colors::White;
        Color edgeColor = Colors::Cyan; ///< While on.
        Ref<Ui::Text> textContent, textContentLabel;
        Ref<Ui::Image> toggleIcon;
        Ui::Sprite idleSprite, selectedSprite;
        Ref<Localization::LocalizedText> toggleTextLabel;
        std::string labelIdleId, labelSelectedId; ///< An empty key keeps the present one.
        Ref<Ui::Image> rawImages;                 ///< A picture, for its owner to fill.
    };
    explicit InteractiveMenuToggle(Setup setup) : InteractiveUiMenuElement(setup.key), _setup(std::move(setup)) {}

    const std::string& Name() const final { return GetNode().Name(); }
    const Ref<ToggleGroupUiElements>& ToggleGroup() const { return _setup.toggleGroup; }
    /// Touches no group's list of members.
    void SetToggleGroup(Ref<ToggleGroupUiElements> group) { _setup.toggleGroup = std::move(group); }
    Color SelectedColor() const { return _setup.selectedColor; }
    Color IdleColor() const { return _setup.idleColor; }
    const Ref<Ui::Text>& Text() const { return _setup.textContent; }
    const Ref<Ui::Image>& RawImages() const { return _setup.rawImages; }

    bool IsOn() const { return _setup.pressed; }
    bool IsClicked() const { return IsOn(); }
    bool Pressed() const { return IsOn(); }
    /// The bare state: nothing is told or redrawn.
    void SetPressed(bool pressed) { _setup.pressed = pressed; }
    /// Announces and shows the state, without sound, group or movement. Ignored while locked.
    void SetIsOn(bool on);
    /// With every effect of a click, if the state is to change. Ignored while locked.
    void SetClicked(bool value, bool notify = true, bool animate = true);
    /// `SetClicked` for a toggle that shows a state kept elsewhere: while locked it follows too, quietly.
    void Mirror(bool value, bool notify = false);

    /// Each change, at once.
    Observable<bool> OnValueChangedAsObservableInstant() const { return _valueChanged; }
    /// The state once it has stood for 400 ms. Start work on this one.
    Observable<bool> OnValueChangedAsObservable() const { return _valueChanged.Throttle(400ms); }

    void OnClick() override { OnClick(true, true); }
    void OnClick(bool notify, bool animate);
    void OnDetoggle() override;
    void SetVisual() override { SetVisual(IsOn()); }
    virtual void SetVisual(bool selected);
    /// Moves along its axis to the origin's coordinate plus `offset`.
    void MoveTo(Vec3 originPosition, float offset);

protected:
    void OnFirstFrame() override;

private:
    void Flash();

    Setup _setup;
    Subject<bool> _valueChanged;
    Tween _flash;
};

} // namespace Views::UI
