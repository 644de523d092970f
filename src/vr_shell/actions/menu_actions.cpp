/*
 * Connects a controller's input to the hand menu, to the element under the menu's cursor and to
 * speech recording. The binding functions only subscribe; the work happens later, when an event
 * arrives and passes the filters for the tutorial and for the menu being active. Subscriptions go
 * into the controller's `MappingDisposable`, which ends them together. Some handlers hold the
 * controller by reference, so it has to outlive its mapping. `ToggleMenuAt` and `MarkController`
 * bind nothing and act at once.
 */
#include "vr_shell/actions/menu_actions.h"

#include "engine/ui/graphics/text.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/settings/settings_manager.h"
#include "foundation/speech/stt_handler.h"
#include "vr_input/devices/ps4_controllers.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/menus/selection/hand_menu_selection_handler.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_hand_menu_selectable.h"

using namespace Engine;

namespace Presenters::PlayerHandlerExtensions {
namespace {

using Utils::HandMenuSelectionHandler;
using namespace Views::UI;

// A scene without a settings manager counts as outside the tutorial, so the menu button works
// there.
bool OutsideTutorial() {
    const auto settings = OsmiraSettings::SettingsManager::Instance();
    return !settings || !settings->TutorialEnabled();
}

// Accepts null, so callers can pass a key that an entry lacks, or the selection when nothing is
// selected.
void Click(const Ref<InteractiveUIElement>& key) {
    if (key) key->OnClick();
}

void ClickLayerKey(const HandMenuSelectionHandler& cursor, bool plus) {
    if (const auto entry = cursor.SelectedElement().As<InteractiveSystemUiComponent>())
        Click(plus ? entry->LevelPlus() : entry->LevelMinus());
}

// The selected element's type decides: a tool gets its reset button clicked, a system entry one of
// its two toggles.
void ClickSideKey(const HandMenuSelectionHandler& cursor) {
    if (const auto tool = cursor.SelectedElement().As<InteractiveHandMenuSelectable>()) Click(tool->ResetButton());
    if (const auto entry = cursor.SelectedElement().As<InteractiveSystemUiComponent>())
        for (const auto& toggle : {entry->Fade(), entry->Highlight()})
            if (toggle && toggle->GetNode().IsActiveInHierarchy()) return Click(toggle);
}

} // namespace

void ToggleMenuAt(const InteractiveObjectController& controller) {
    if (const auto menu = HandMenuHandler::Instance()) menu->ToggleHandMenu(controller.Source().Controller());
}

void ToggleMenu(const InputElements::Button& button, InteractiveObjectController& controller) {
    const auto menu = HandMenuHandler::Instance();
    if (!menu) return;
    // Set once, at binding: the cursor's selection is shown for a DualShock controller and not for
    // other types.
    menu->ShowingSelectionInit(controller.Type() == SupportedControllers::DualShockController);
    // A button at rest begins with an "up".
    button.OnButtonUp()
        .Skip(1)
        .Where(&OutsideTutorial)
        .Subscribe([&controller] { ToggleMenuAt(controller); })
        .AddTo(controller.MappingDisposable());
    // There is nothing to drop while the menu is away, and the release of a slow press must still open it.
    button.OnHoldStarted()
        .Where([menu] { return OutsideTutorial() && menu && menu->Active(); })
        .Subscribe([menu, &controller] { menu->DropMenu(controller.Source().Controller()); })
        .AddTo(controller.MappingDisposable());
}

void InitHandMenuSelectionHandler(const HandMenuSelectionHandlerObservableCollection& observables,
                                  InteractiveObjectController& controller) {
    const auto menu = HandMenuHandler::Instance();
    if (!menu) return;
    // `bind` captures by reference because it runs only inside this call. The handlers that it
    // subscribes run after the function has returned, so they copy `menu` and `action`, and they
    // test `menu` again on each event.
    const auto bind = [&](const Observable<>& event, std::function<void(HandMenuSelectionHandler&)> action) {
        // The cursor outlasts the menu's closing, and must not work a key that nobody sees.
        event.Where([menu] { return menu && menu->Active(); })
            .Subscribe([menu, action] { action(menu->HandMenuSelectionHandler()); })
            .AddTo(controller.MappingDisposable());
    };
    // The moves are member functions, which `std::function` calls on the cursor that it is given.
    bind(observables.Right, &HandMenuSelectionHandler::MoveRight);
    bind(observables.Left, &HandMenuSelectionHandler::MoveLeft);
    bind(observables.Up, &HandMenuSelectionHandler::MoveUp);
    bind(observables.Down, &HandMenuSelectionHandler::MoveDown);
    bind(observables.Primary, [](auto& cursor) { Click(cursor.SelectedElement()); });
    bind(observables.Secondary, [](auto& cursor) { ClickLayerKey(cursor, true); });
    bind(observables.Tertiary, [](auto& cursor) { ClickLayerKey(cursor, false); });
    bind(observables.Quarternary, &ClickSideKey);
}

void PushToTalk(const InputElements::Button& button, InteractiveObjectController& controller) {
    if (const auto speech = Located(&OsmiraApplicationController::SttHandler)) {
        speech->SetPushToTalkBound(true);
        // Does nothing now; its action runs when the mapping is disposed and takes the flag back,
        // so the handler doesn't go on believing that a button is bound to it.
        Subscription([speech] {
            if (speech) speech->SetPushToTalkBound(false);
        }).AddTo(controller.MappingDisposable());
    }
    // Start and end of the hold become true and false in one stream, so a single subscription both
    // starts and stops the recording.
    button.OnHoldStarted()
        .SelectValue(true)
        .Merge(button.OnHoldCompleted().SelectValue(false))
        .Subscribe([](bool talking) {
            // Looked up anew for each event, unlike the flag above: a handler that appears after
            // the binding is still used, and an absent one is passed over.
            if (const auto speech = Located(&OsmiraApplicationController::SttHandler))
                talking ? speech->StartRecording() : speech->StopRecording();
        })
        .AddTo(controller.MappingDisposable());
}

void MarkController(Ui::Text& label, const Controllers::MoveController& controller, std::string text) {
    label.SetText(std::move(text));
    // The parent comes first, because the angles and the position that follow are local to it. The
    // label ends up 0.02 along the controller's y axis and 0.056 against its z axis. A label has
    // one parent, so marking a second controller with it takes it off the first.
    label.GetNode().SetParent(controller.Source().SceneObject());
    label.GetNode().SetLocalEulerAngles({-270, 0, 0}).SetLocalPosition({0, 0.02f, -0.056f});
}

} // namespace Presenters::PlayerHandlerExtensions
