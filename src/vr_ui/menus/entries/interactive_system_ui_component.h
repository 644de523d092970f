#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/tasks/task.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

namespace Views::UI {

/// One system's entry on the hand menu: a toggle that carries keys for the system's level, and for fading and
/// highlighting it. It is only the widget; the `UiPresenter` binds it.
class InteractiveSystemUiComponent final : public InteractiveMenuToggle {
public:
    struct Entry {
        Database::SystemType systemType = Database::SystemType::None;
        /// A model that stands by itself, such as the eye: it needs no location, and stays in its toggle group.
        bool isSenzoric = false;
        Engine::Ui::Sprite femaleIcon; ///< In place of the content image's own while the female body is shown.
        Engine::Ref<Engine::Node> levelPanel;
        Engine::Ref<InteractiveMenuButton> levelPlus, levelMinus;
        Engine::Ref<InteractiveMenuToggle> fade, highlight; ///< Optional; under one parent.
    };
    InteractiveSystemUiComponent(Setup setup, Entry entry);

    Database::SystemType SystemType() const { return _entry.systemType; }
    bool IsSenzoric() const { return _entry.isSenzoric; }
    const Engine::Ref<Engine::Node>& LevelPanel() const { return _entry.levelPanel; }
    const Engine::Ref<InteractiveMenuButton>& LevelPlus() const { return _entry.levelPlus; }
    const Engine::Ref<InteractiveMenuButton>& LevelMinus() const { return _entry.levelMinus; }
    const Engine::Ref<InteractiveMenuToggle>& Fade() const { return _entry.fade; }
    const Engine::Ref<InteractiveMenuToggle>& Highlight() const { return _entry.highlight; }

    /// Joins or leaves its group, if it has one.
    void RegisterToggleGroup(bool member);
    /// With its four small keys.
    void SetInteractable(bool interactable) override;
    /// Locks and dims whichever of plus and minus would leave the range.
    void UpdateLevelButtons(int currentLevel, int minLevel, int maxLevel);

private:
    void OnFirstFrame() override;
    Engine::Task<> FollowDatabaseAsync();

    Entry _entry;
};

} // namespace Views::UI
