#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "vr_ui/menus/hand_menu/menu_panel_type.h"

namespace Engine::Ui {
class GridLayout;
class RectTransform;
} // namespace Engine::Ui
namespace Utils {
class HandMenuSelectionHandler;
}

/// Shows, places and hides the menu on the wrist, or at a desk beside the line of sight. It lives on the menu's top
/// node, which starts active and is put away on the first frame. What the keys do is up to the `UiPresenter`.
class HandMenuHandler final : public Engine::Component {
public:
    struct HandMenuPanel {
        Engine::Ref<Engine::Node> sceneObject;
        MenuPanelType menuType = MenuPanelType::None;
    };
    struct Setup {
        /// Whether the menu may be shown at all.
        bool enabled = true;
        /// What a gamepad's cursor walks, from left to right. It starts in the second.
        std::vector<Engine::Ref<Engine::Ui::GridLayout>> gridLayoutGroups;
        std::vector<HandMenuPanel> panels;
        /// The child that slides in and out. With a `CanvasGroup`, it fades as it goes.
        Engine::Ref<Engine::Node> animationParent;
        /// What students do not see.
        Engine::Ref<Engine::Node> primaryPanel;
        Engine::Ref<Engine::Ui::GridLayout> secondaryLayoutGroup;
        /// The top node's scale: a window has far fewer pixels to the degree than a headset.
        float wristScale = 1, deskScale = 1;
    };
    explicit HandMenuHandler(Setup setup);
    ~HandMenuHandler() override;
    static Engine::Ref<HandMenuHandler> Instance();

    /// Throws if the menu has fewer than two grids.
    Utils::HandMenuSelectionHandler& HandMenuSelectionHandler();
    bool MenuEnabled() const { return _menuEnabled; }
    void SetMenuEnabled(bool enabled) { _menuEnabled = enabled; }
    /// From the start of a show to the end of a hide.
    bool Active() const { return _active; }
    /// What the menu covers while it shows: the plate that slides. Empty without one.
    Engine::Ref<Engine::Ui::RectTransform> Outline() const;
    /// Whether the gamepad's cursor shows with the menu.
    void ShowingSelectionInit(bool value) { _showingSelection = value; }

    /// Hides the menu if it is shown at that hand, and else shows it there.
    void ToggleHandMenu(const Engine::Ref<Engine::Node>& destination);
    /// Shows it where it last was, or hides it. A template, so that no pointer is ever taken for a state.
    void ToggleHandMenu(std::same_as<bool> auto state) { state ? ShowMenu(_aktParent) : HideMenu(); }
    void ShowMenu(Engine::Ref<Engine::Node> where);
    void HideMenu();
    /// Leaves the menu hanging before the player. The toggle that follows, as the button is let go, is swallowed.
    void DropMenu(const Engine::Ref<Engine::Node>& destination = {});

    void DisplayParts(MenuPanelType menuPanelTypeFlags);
    void DisplayPanel(MenuPanelType menuPanelType, bool value);
    /// Like `DisplayPanel`, but it lasts through later shows.
    void TogglePanel(MenuPanelType menuPanelType, bool value);
    void SetStudentPanel();

private:
    void OnFirstFrame() override;

    void Anchor();
    void SetSlide(float y);
    Engine::Tween SlideTo(float y, Engine::Seconds duration);
    void SetCollidersEnabled(bool enabled);

    Setup _setup;
    std::unique_ptr<Utils::HandMenuSelectionHandler> _handMenuSelectionHandler;
    MenuPanelType _menuPanelTypeFlags = MenuPanelType::All;
    Engine::Ref<Engine::Node> _aktParent;
    Engine::Tween _slide;
    bool _menuEnabled;
    bool _active = false, _hiding = false, _showingSelection = false, _waitOnButtonDown = false;
};
