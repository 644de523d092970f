#pragma once

#include "engine/engine.h"
#include "foundation/application/managers_fwd.h"

class AnimationsPanelController;
class SceneLoader;

// clang-format off
namespace Engine::Ui { class Text; }
namespace Utilities { struct SceneEnvironmentsAsset; }
namespace Views::UI {
class InteractiveMenuButton; class InteractiveMenuToggle; class InteractiveSystemUiComponent; class SystemsPanel;
}
// clang-format on

namespace Presenters {

class IChooseQuiz;
class IPuzzleQuiz;
class IRoomMenu;

/// Everything that the `UiPresenter` works. Only the anatomy presenter is required.
struct MainMenuWiring {
    using Button = Ref<Views::UI::InteractiveMenuButton>;
    using Toggle = Ref<Views::UI::InteractiveMenuToggle>;

    Ref<Presenters::AnatomyPresenter> anatomyPresenter;
    std::shared_ptr<const Utilities::SceneEnvironmentsAsset> sceneEnvironmentsAsset;

    // What the keys open. The key of a missing one is hidden.
    Ref<Utils::InfomonitorHandler> infomonitorHandler;
    Ref<SceneLoader> sceneLoader;
    Ref<AnimationsPanelController> animationPanel;
    Ref<Node> searchWindow;
    Ref<Node> fileBrowserMesh;
    Ref<IRoomMenu> networkUiPresenter;
    Ref<IChooseQuiz> testController;
    Ref<IPuzzleQuiz> testManager;

    // On the hand menu.
    Ref<Views::UI::SystemsPanel> systemsPanel;
    Ref<Node> secondaryToolsPanel;
    Ref<Ui::Text> studentCounter;
    Button returnAllButton, resetScene, logout, sortItems, resetHiddenItems, resetHighlightedItems, callStudentsButton,
        nonLocationButton, cancelTestChoose, studentCountInfo, moveUp, moveDown, rotateModel;
    Toggle saveHandlerToggle, backgroundMenuToggle, hideToggle, sliceToggle, highlightToggle, antmanToggle, maleToggle,
        femaleToggle, microAnatomyToggle, puzzleToggle, searchToggle, moreToolsToggle, infoMonitorToggle,
        disallowHandMenuToggle, searchMoveToggle, testChooseToggle, bodyOrientationToggle, animationPanelToggle,
        muteToggle, dicomToggle, disableStudents;

    // On the panels that they close.
    Button testChooseCancelButton, closePuzzleTestButton, closeAnimation;
};

} // namespace Presenters
