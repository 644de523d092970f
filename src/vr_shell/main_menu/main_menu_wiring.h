#pragma once

#include "engine/scene/node.h"
#include "foundation/application/managers_fwd.h"
#include "vr_shell/main_menu/menu_key_table.h"

class AnimationsPanelController;
class SceneLoader;

// clang-format off
namespace Engine::Ui { class Text; }
namespace Utilities { struct SceneEnvironmentsAsset; }
namespace Views::UI { class InteractiveSystemUiComponent; class SystemsPanel; }
// clang-format on

namespace Presenters {

class IChooseQuiz;
class IPuzzleQuiz;
class IRoomMenu;

/// Everything that the `UiPresenter` works. Only the anatomy presenter is required.
struct MainMenuWiring {
    Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
    std::shared_ptr<const Utilities::SceneEnvironmentsAsset> sceneEnvironmentsAsset;

    // What the keys open. The key of a missing one is hidden.
    Engine::Ref<Utils::InfomonitorHandler> infomonitorHandler;
    Engine::Ref<SceneLoader> sceneLoader;
    Engine::Ref<AnimationsPanelController> animationPanel;
    Engine::Ref<Engine::Node> searchWindow;
    Engine::Ref<Engine::Node> fileBrowserMesh;
    Engine::Ref<IRoomMenu> networkUiPresenter;
    Engine::Ref<IChooseQuiz> testController;
    Engine::Ref<IPuzzleQuiz> testManager;

    // On the hand menu.
    Engine::Ref<Views::UI::SystemsPanel> systemsPanel;
    Engine::Ref<Engine::Node> secondaryToolsPanel;
    Engine::Ref<Engine::Ui::Text> studentCounter;
    /// Every key, of the menu and of the panels that it opens; `MenuKeyTable` says what each one takes.
    MenuKeySet keys;
};

} // namespace Presenters
