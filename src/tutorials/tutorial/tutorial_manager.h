#pragma once

#include "foundation/lifetime/disposable_behaviour.h"
#include "foundation/nodes/transform_container.h"
#include "tutorials/tutorial/tutorial_types.h"
#include "vr_shell/mapping/mapping_neighbours.h"
#include "vr_shell/start_menu/start_menu_wiring.h"

#include <optional>
#include <string>
#include <utility>

class InteractiveObjectController;
class InputHandler;
namespace Engine {
class Camera;
class Renderer;
namespace Ui {
class Text;
}
} // namespace Engine
namespace InputElements {
class Button;
}
namespace Presenters {
class OsmiraPlayerHandler;
}
namespace Tutorial::Intro {
class HighlightController;
}

namespace Tutorial {

class TutorialInteractiveAnatomyItem;
namespace TutorialTasks {
class TutorialTask;
}

/// Runs the guided tutorial in the tutorial area of the start scene: it puts the application into tutorial mode, takes
/// the player to the area, runs the chain of steps that each name the next, and offers them the monitor's texts, the
/// user's hands, glows on the demonstration controllers, hiding and ant mode. A stop puts back what it changed. It
/// lives on the area's root, which the start menu keeps hidden until the Tutorial key is pressed.
class TutorialManager final : public DisposableBehaviour,
                              public Presenters::IStartTutorial,
                              public Presenters::ITutorialControls {
public:
    using SupportedTutorialControllers = TaskSystem::TutorialTasks::SupportedTutorialControllers;
    using Button = Engine::Ref<Views::UI::InteractiveMenuButton>;
    using Toggle = Engine::Ref<Views::UI::InteractiveMenuToggle>;

    struct Setup {
        Engine::Ref<Presenters::OsmiraPlayerHandler> player; ///< The scene's main player, if empty.
        Engine::Ref<TutorialTasks::TutorialTask> firstTask;
        Button stopTutorial, nextStepTutorial;
        Engine::Ref<Engine::Node> tutorialStartTransform, tutorialEndTransform;
        /// The monitor's frame, which flashes with each new line.
        Engine::Ref<Engine::Renderer> infomonitorMeshRenderer;
        Engine::Ref<Engine::Node> infomonitor, model;
        Engine::Ref<Engine::Ui::Text> contentText;
        Engine::Ref<Engine::Node> logo;       ///< Hidden while the tutorial runs.
        Engine::Ref<Engine::Node> enviroment; ///< The scene's environment, if empty.
        Button backSelectionButton;
        Engine::Ref<Intro::HighlightController> controllerHighlightSphere;
        Toggle hideToggle, antManToggle;
    };
    explicit TutorialManager(Setup setup);
    ~TutorialManager() override;
    /// The scene's, or none.
    static Engine::Ref<TutorialManager> Instance();
    /// For the scene's builder, which fills it in before the first frame.
    Setup& Wiring() { return _setup; }

    Engine::Ref<Presenters::OsmiraPlayerHandler> Player() const;
    Engine::Ref<Engine::Node> Infomonitor() const { return _setup.infomonitor; }
    Engine::Ref<Engine::Node> Model() const { return _setup.model; }
    Engine::Ref<Engine::Node> Enviroment() const;
    const Button& BackSelectionButton() const { return _setup.backSelectionButton; }
    const Toggle& HideToggle() const { return _setup.hideToggle; }
    const Toggle& AntManTogle() const { return _setup.antManToggle; }
    bool HideEnabled() const { return _hideEnabled; }
    void SetHideEnabled(bool enabled) { _hideEnabled = enabled; }
    bool RadialMenuEnabled() const override { return _radialMenuEnabled; }
    void SetRadialMenuEnabled(bool enabled) override { _radialMenuEnabled = enabled; }
    bool Canceled() const { return _canceled; }
    bool Running() const { return !_tutorialFinished.Value(); }
    bool AntMode() const { return _antmode; }
    const Engine::Ref<TutorialTasks::TutorialTask>& CurrentTask() const { return _currentTask; }
    Engine::Observable<bool> TutorialFinished() const override { return _tutorialFinished; }
    /// Each item that the hide input hides while hiding is allowed.
    Engine::Observable<Engine::Ref<TutorialInteractiveAnatomyItem>> HiddenItemObservable() const {
        return _hiddenItemSubject;
    }

    Engine::Ref<InteractiveObjectController> LeftHand() const;
    Engine::Ref<InteractiveObjectController> RightHand() const;
    Engine::Ref<InteractiveObjectController> AnyHand() const;
    SupportedTutorialControllers ControllersType() const;
    SupportedTutorialControllers ControllersTypeLeft() const;
    SupportedTutorialControllers ControllersTypeRight() const;
    bool ControllersCorrectlyConnected() const override;

    void StartTutorial() override;
    void NextTask();
    void StopTutorial();
    void CancelTutorial();
    void SetVisible(bool visible) override;
    Engine::Ref<Engine::Node> InfoMonitorNode() const override { return _setup.infomonitor; }

    void PrintText(const std::string& taskName, int order);
    /// The device's own line where it has one, else the general one. At a desk a gamepad that is plugged in has lines
    /// of its own for the controls that it works, and the line shown changes when one is plugged in or out.
    std::string GetText(const std::string& taskName, int order) const;
    void HighlightText();
    void HighlightRightController();
    void HighlightLeftController();
    void UnhiglightControllers();
    /// Lights the part up; the action that it gives puts it out.
    std::function<void()> EmissionHighlightMesh(Engine::Renderer& renderer);
    void OpenHandMenu();
    void ResetInfomonitor();
    /// Where the monitor stands between the steps that move it. A window narrower than 16:9 would cut it off at the
    /// right: there it stands as much further from the eyes as the docked panels shrink.
    Engine::Vec3 MonitorPlace() const;
    /// Once the user stands still, turns them to the body, with the monitor beside it in view: at a desk the view
    /// turns, in a headset the rig turns under the head. Ant mode or a stop before then leaves them as they are.
    void FaceModel();
    void StartAntMode(const Engine::Node& playerPosition);
    void StopAntMode();
    /// Where the rig must stand for the camera to be at `destination`.
    Engine::Vec3 ComputePosition(const TransformContainer& destination) const;

private:
    void OnCreate() override;
    void OnDispose() override;
    bool HasMonitor() const { return _setup.infomonitor && _setup.infomonitorMeshRenderer; }
    bool DeskGamepad() const;
    void OnNextStepClicked();
    /// Keeps the monitor in view, whole, wherever the user turns or goes: it slides along the edge of the view.
    void KeepMonitorInView();
    void TurnToModel();
    /// To the right of the line of sight and a little below it, so far from the eyes.
    void PlaceMonitorAside(float distance);
    /// Where the monitor hangs in ant mode, in the eyes' own space: at the right, where a headset's right hand reaches
    /// its keys and a window shows it whole.
    Engine::Vec3 AntModeOffset(const Engine::Camera& eyes) const;
    void InitHide();
    void Hide(const Engine::Ref<Views::IGazeable>& pointed);
    void HighlightController(const Engine::Ref<InteractiveObjectController>& hand, Engine::Seconds delay);
    Engine::Node& Rig() const;
    Engine::Node& Camera() const;
    void Warp(const Engine::Node& where, bool immediate = false);
    Engine::Ref<InteractiveObjectController> AskHand(Engine::Ref<InteractiveObjectController> (::InputHandler::*hand)()
                                                         const) const;

    Setup _setup;
    bool _hideEnabled = false, _radialMenuEnabled = false, _canceled = false, _antmode = false, _warping = false;
    Engine::Ref<TutorialTasks::TutorialTask> _currentTask;
    Engine::ReactiveProperty<bool> _tutorialFinished{true};
    Engine::Subject<Engine::Ref<TutorialInteractiveAnatomyItem>> _hiddenItemSubject;
    TransformContainer _infomonitorOriginalTransform, _playerOriginalPosition;
    Engine::Vec3 _originalPosition;
    Engine::Color _originalColor = Engine::Colors::White;
    Engine::CompositeDisposable _runDisposable;
    Engine::SerialDisposable _facing;
    Engine::Ref<Engine::Node> _controllerHolder;
    /// The step's name and the number of the line that the monitor shows.
    std::optional<std::pair<std::string, int>> _shownLine;
    /// Asked of the input handler while empty; a hand that dies empties its own.
    mutable Engine::Ref<InteractiveObjectController> _leftHand, _rightHand, _anyHand;
};

} // namespace Tutorial
