#pragma once

#include "engine/scene/node.h"

class CreditsScript;

// clang-format off
namespace Engine::Ui { class Text; }
namespace Utilities { struct SceneEnvironmentsAsset; }
namespace Views::Keyboard { class InteractiveKeyboard; }
namespace Views::UI {
class InteractiveInputField; class InteractiveMenuButton; class InteractiveMenuToggle; class InteractiveScroller;
}
// clang-format on

namespace Presenters {

class IRoomList;
class IRoomLobby;

/// What the start menu needs of the guided tutorial.
class IStartTutorial {
public:
    virtual ~IStartTutorial() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetRadialMenuEnabled(bool enabled) = 0;
    /// May be empty.
    virtual Engine::Ref<Engine::Node> InfoMonitorNode() const = 0;
    virtual bool ControllersCorrectlyConnected() const = 0;
    virtual void StartTutorial() = 0;
    /// The present state, which `StartTutorial` makes false, and then each change.
    virtual Engine::Observable<bool> TutorialFinished() const = 0;
};

/// What the start menu needs of the avatar editor, which stores the avatar and the player's name itself.
class IAvatarCreator {
public:
    enum class Preset { Female, Male };

    virtual ~IAvatarCreator() = default;
    virtual void Init() = 0;
    virtual void TryToSetAvatarVisualsToSaved() = 0;
    virtual void SavePreset(Preset preset) = 0;
    /// Whether the user has chosen the name by which rooms show them.
    virtual bool HasOwnName() const = 0;
    /// Readies the name field for a first name, with its keyboard open.
    virtual void AskForName() = 0;
};

/// Everything that the `LoginUiPresenter` works. Any of it may be missing.
struct StartMenuWiring {
    using Button = Engine::Ref<Views::UI::InteractiveMenuButton>;

    Engine::Ref<Engine::Node> mainPanel, settingsPanel, multiUserPanel, createRoomPanel, joinRoomPanel, avatarPanel;
    Engine::Ref<Engine::Node> meshUi; ///< The decoration, which comes and goes with the whole menu.
    Button tutorialButton, singleplayerButton, multiUserButton, settingsButton, creditsButton, backButton;
    Button languageButton, movementButton, enviromentButton, avatarButton, avatarConfirmationButton;
    Button createRoomButton, openCreateRoomButton, openJoinRoomButton;
    Engine::Ref<Views::UI::InteractiveMenuToggle> createRoomWebToggle, serverModeToggle;
    Engine::Ref<Engine::Ui::Text> languageName, movementName, enviromentName;
    Engine::Ref<Views::UI::InteractiveScroller> soundSlider, musicSlider;
    Engine::Ref<Views::UI::InteractiveInputField> serverNameInput, playerNameInput;
    Engine::Ref<Views::Keyboard::InteractiveKeyboard> keyboard;
    Engine::Ref<CreditsScript> creditsScript;
    std::shared_ptr<const Utilities::SceneEnvironmentsAsset> sceneEnvironmentsAsset;

    // The key that leads to a missing one is hidden.
    Engine::Ref<IStartTutorial> tutorial;
    Engine::Ref<IAvatarCreator> avatarCreatorUI;
    Engine::Ref<IRoomLobby> rooms;
    Engine::Ref<IRoomList> matchmakerView;

    std::string mainScene;           ///< Where a new room takes its members.
    std::string domainId = "osmira"; ///< Stamped on new rooms, and required of listed ones.
    std::uint8_t maxConnections = 16;
};

} // namespace Presenters
