#pragma once

#include "engine/reactive/subject.h"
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
        Engine::Ref<ToggleGroupUiElements> toggleGroup;
        bool pressed = false;
        bool allowUserSwitchOff = true;
        /// Of the content and the labels.
        Engine::Color selectedColor = Engine::Colors::Cyan, idleColor = Engine::Colors::White;
        Engine::Color edgeColor = Engine::Colors::Cyan; ///< While on.
        Engine::Ref<Engine::Ui::Text> textContent, textContentLabel;
        Engine::Ref<Engine::Ui::Image> toggleIcon;
        Engine::Ui::Sprite idleSprite, selectedSprite;
        Engine::Ref<Localization::LocalizedText> toggleTextLabel;
        std::string labelIdleId, labelSelectedId; ///< An empty key keeps the present one.
        Engine::Ref<Engine::Ui::Image> rawImages; ///< A picture, for its owner to fill.
    };
    explicit InteractiveMenuToggle(Setup setup) : InteractiveUiMenuElement(setup.key), _setup(std::move(setup)) {}

    const std::string& Name() const final { return GetNode().Name(); }
    const Engine::Ref<ToggleGroupUiElements>& ToggleGroup() const { return _setup.toggleGroup; }
    /// Touches no group's list of members.
    void SetToggleGroup(Engine::Ref<ToggleGroupUiElements> group) { _setup.toggleGroup = std::move(group); }
    Engine::Color SelectedColor() const { return _setup.selectedColor; }
    Engine::Color IdleColor() const { return _setup.idleColor; }
    const Engine::Ref<Engine::Ui::Text>& Text() const { return _setup.textContent; }
    const Engine::Ref<Engine::Ui::Image>& RawImages() const { return _setup.rawImages; }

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
    Engine::Observable<bool> OnValueChangedAsObservableInstant() const { return _valueChanged; }
    /// The state once it has stood for 400 ms. Start work on this one.
    Engine::Observable<bool> OnValueChangedAsObservable() const {
        return _valueChanged.Throttle(std::chrono::milliseconds{400});
    }

    bool IsListenedTo() const override {
        return InteractiveUiMenuElement::IsListenedTo() || _valueChanged.HasObservers();
    }
    void OnClick() override { OnClick(true, true); }
    void OnClick(bool notify, bool animate);
    void OnDetoggle() override;
    void SetVisual() override { SetVisual(IsOn()); }
    virtual void SetVisual(bool selected);
    /// Moves along its axis to the origin's coordinate plus `offset`.
    void MoveTo(Engine::Vec3 originPosition, float offset);

protected:
    void OnFirstFrame() override;

private:
    void Flash();

    Setup _setup;
    Engine::Subject<bool> _valueChanged;
    Engine::Tween _flash;
};

} // namespace Views::UI
