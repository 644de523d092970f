#pragma once

#include "foundation/lifetime/disposable_behaviour.h"
#include "vr_rooms/avatars/avatar_creator.h"
#include "vr_shell/start_menu/start_menu_wiring.h"

class ColourPicker;
namespace Views::UI {
class InteractiveInputField;
class InteractiveMenuButton;
class InteractiveMenuToggle;
} // namespace Views::UI

namespace Avatars {

/// The avatar panel of the start menu: it binds the sex toggles, the steppers and palettes of hair, head and body, the
/// name field and the confirmation to an `AvatarCreator`, and stores the avatar and the name on confirmation. It lives
/// on the panel, and shows the figures beside it while the panel is open.
class AvatarCreatorUI final : public DisposableBehaviour, public Presenters::IAvatarCreator {
public:
    using ColourDelegate = std::function<void(Engine::Color)>;
    using Button = Engine::Ref<Views::UI::InteractiveMenuButton>;
    /// The name that the field offers while none has been chosen.
    static constexpr const char* DefaultNameKey = "Avatar_DefaultName";

    /// One piece's stepper, and the palettes that open under it.
    struct AvatarSwitchPanelSettings {
        Button DecreaseButton, IncreaseButton;
        Engine::Ref<Views::UI::InteractiveMenuToggle> ColoursToggle;
        Engine::Ref<Engine::Node> ColourPickerContainer;
        Engine::Ref<Engine::Node> PrimaryColourContainer; ///< Made by `Init`.
        /// Keys of the interface's texts.
        std::string PrimaryLabel;
        std::vector<Engine::Color> PrimaryColours;
        std::string SecondaryLabel;
        Engine::Ref<Engine::Node> SecondaryColourContainer; ///< Made by `Init`.
        std::vector<Engine::Color> SecondatyColours;
    };
    struct UISettings {
        Engine::Ref<Views::UI::InteractiveMenuToggle> FemaleToggle, MaleToggle;
        AvatarSwitchPanelSettings Hairstyles, Heads, Bodies;
        /// A swatch under the box, which shows the colour.
        std::function<Views::UI::InteractiveMenuButton&(Engine::Node& box, Engine::Color colour)> ColourButtonTemplate;
        /// A box of swatches under the container, with its label.
        std::function<ColourPicker&(Engine::Node& container)> ColourPickerTemplate;
        Engine::Ref<Views::UI::InteractiveInputField> NameInputField;
        Button ConfirmationButton;
    };
    struct Setup {
        Engine::Ref<AvatarCreator> avatarCreator;
        UISettings settings;
        /// Shown while the panel is, in place of `aside`.
        Engine::Ref<Engine::Node> figures, aside;
        /// Shows what the room will see, once confirmed.
        Engine::Ref<AvatarContainer> stored;
    };
    explicit AvatarCreatorUI(Setup setup) : _setup(std::move(setup)) {}

    void Init() override;
    void TryToSetAvatarVisualsToSaved() override;
    void SavePreset(Preset preset) override;
    bool HasOwnName() const override;
    void AskForName() override;
    void SetAvatarVisualsToSaved(const Avatar& avatar);
    void SetHairstyle(const Avatar& avatar);
    void SetHeadShape(const Avatar& avatar);
    void SetBodyShape(const Avatar& avatar);

    const UISettings& Settings() const { return _setup.settings; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void BuildPalettes(AvatarSwitchPanelSettings& panel, std::vector<ColourDelegate> targets);
    Engine::Ref<Engine::Node> BuildPalette(AvatarSwitchPanelSettings& panel, const std::string* label,
                                           const std::vector<Engine::Color>& colours, ColourDelegate target);
    void InitUI();
    void BindPanel(const AvatarSwitchPanelSettings& panel, void (AvatarCreator::*increase)(),
                   void (AvatarCreator::*decrease)());
    void Confirm();
    void ShowSex(bool female) const;

    Setup _setup;
    bool _initialised = false;
};

} // namespace Avatars
