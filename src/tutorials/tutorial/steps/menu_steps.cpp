#include "tutorials/tutorial/steps/menu_steps.h"

#include "tutorials/tutorial/steps/demo.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/elements/button.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"

using namespace Engine;

namespace Tutorial::TutorialTasks {
namespace {

using Database::SystemType;
using Objects = TutorialObjectsContainer;

} // namespace

void MenuTutorialTask::StartTask() {
    TutorialTask::StartTask();
    Objects::SystemToggle(SystemType::Muscular).SetClickEnabled(true);
    PrintText(0);
    const auto manager = TutorialManager();
    const SupportedTutorialControllers type = ControllersType();
    const auto subscribe = [this](const Ref<InteractiveObjectController>& hand) {
        if (!hand || !hand->Menu()) return;
        // The press that starts the step is not the one that ends it: the state at subscription is skipped.
        hand->Menu()
            ->OnButtonDown()
            .Skip(hand->Menu()->ButtonState() ? 1 : 0)
            .First()
            .Subscribe([this, hand] { MenuOpened(hand ? hand->Source().SceneObject() : nullptr); })
            .AddTo(Disposable());
    };
    if (!IsHeadset(type)) {
        Key(KeyCode::M)
            .OnClick()
            .First()
            .Subscribe([this, manager] { MenuOpened(&manager->Player()->GetNode()); })
            .AddTo(Disposable());
    } else if (IsOculusFamily(type)) {
        manager->HighlightLeftController();
        subscribe(manager->LeftHand());
    } else {
        subscribe(manager->LeftHand());
        subscribe(manager->RightHand());
    }
    AnimateController();
}

void MenuTutorialTask::AnimateController() {
    Node& controller = Demo::ShowOnly(false, {-55, 0, 0});
    controller.SetLocalPosition({});
    Demo::Glow(*Objects::ControllerContainerLeft().menuMesh, _endHighlight);
}

void MenuTutorialTask::MenuOpened(const Ref<Node>& anchor) {
    if (const auto menu = HandMenuHandler::Instance()) menu->ToggleHandMenu(anchor);
    Objects::SetState(Objects::SystemToggle(SystemType::Skeletal), false, true, false);
    EndTask(true);
}

void MenuTutorialTask::EndTask(bool next) {
    Demo::RunAndClear(_endHighlight);
    Disposable().Clear();
    if (Running()) {
        Objects::ControllerLeft().SetActive(false);
        Objects::ControllerRight().SetActive(false);
    }
    TutorialTask::EndTask(next);
}

} // namespace Tutorial::TutorialTasks
