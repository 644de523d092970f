/*
 * Connects what a controller points at and touches to gaze and touch commands, to the visibility
 * of its ray and to the canvases of the user interface. The gaze and touch callbacks remember the
 * last item, so that it can be switched off when the next one comes; they are tied to the source,
 * the other bindings to the controller's mapping. Both versions of PointAtCanvases drive an event
 * system processor in the pointing phase, one with a ray, trigger and stick, the other with the
 * mouse.
 */
#include "engine/devices/input.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "engine/ui/events/event_system.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/mapping/default_extensions.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/settings/input_settings.h"
#include "vr_input/ui_events/event_system_processor.h"
#include "vr_input/ui_events/event_system_processor_controller_helper.h"

using namespace Engine;

namespace DefaultExtensions {

using EventSystemHelpers::EventSystemProcessor;
using Presenters::InteractionPresenter;

// The button is moved into the controller's mapping, so the returned reference must not be used
// after that mapping ends. Only a missing holdTime falls back to the settings; a given zero stays
// zero.
InputElements::Button& AsButton(KeyCode key, InteractiveObjectController& controller, std::optional<Seconds> holdTime) {
    auto button = InputElements::ButtonExtensions::AsNewButton(
        key, holdTime.value_or(controller.InputSettings().DefaultButtonHoldTime()));
    return InputElements::AddTo(std::move(button), controller.MappingDisposable());
}

Subscription InitRaycast(Observable<> started, Observable<> finished, bool enabled, bool raycastOnlyOnTrigger,
                         InteractiveObjectController& controller) {
    const auto show = [&source = controller.Source()](bool on) {
        // Recorded next to the ray's state so that a teleport, which hides the ray while aiming,
        // knows afterwards whether to bring it back.
        source.SetRaycastDisabledFromTrigger(!on);
        source.SetRaycastEnabled(on);
    };
    // Sets the first state, before any event has come. If the ray does not depend on the trigger
    // it is shown whatever enabled says, and nothing needs to be subscribed.
    show(enabled || !raycastOnlyOnTrigger);
    if (!raycastOnlyOnTrigger) return {};
    return started.SelectValue(true)
        .Merge(finished.SelectValue(false))
        .Subscribe(show)
        .AddTo(controller.MappingDisposable());
}

Subscription InitRaycast(const InputElements::Trigger& trigger, bool raycastOnlyOnTrigger,
                         InteractiveObjectController& controller) {
    // A trigger that is already pulled has its start behind it, so its present value stands in for
    // the event: at 0.2 the ray shows at once, at 0 it waits for the first move.
    return InitRaycast(trigger.OnMoveStarted(), trigger.OnMoveCompleted(), trigger.Value().Value() > 0,
                       raycastOnlyOnTrigger, controller);
}

Subscription GazeCallbacks(InteractiveObjectControllerSource& source, InteractionPresenter& presenter) {
    return source.PointedInteractiveObject()
        .Subscribe([presenter = Ref(presenter), last = Ref<Views::IGazeable>()](Ref<Views::IGazeable> item) mutable {
            if (!presenter) return;
            // The old item is switched off before the new one is switched on. Either can be empty:
            // last at the first change, item when nothing that takes a gaze is pointed at.
            presenter->CmdToggleGaze(std::exchange(last, item), false);
            presenter->CmdToggleGaze(item, true);
        })
        .AddTo(source.Disposable());
}

// The condition is asked when a touch begins, so a later change of its answer does not end that
// touch.
Subscription TouchCallbacks(InteractiveObjectControllerSource& source, InteractionPresenter& presenter,
                            Condition condition) {
    return source.TouchedInteractiveObject()
        .Subscribe([presenter = Ref(presenter), condition,
                    counted = Ref<Views::ITouchable>()](Ref<Views::ITouchable> item) mutable {
            if (!presenter) return;
            // Only a touch that was counted is taken back; otherwise it would end the other hand's.
            presenter->CmdToggleTouch(std::exchange(counted, nullptr), false);
            if (!condition || condition()) presenter->CmdToggleTouch(counted = item, true);
        })
        .AddTo(source.Disposable());
}

std::shared_ptr<EventSystemProcessor> PointAtCanvases(InteractiveObjectController& controller,
                                                      Presenters::PlayerHandler& player) {
    if (!controller.Trigger()) return {};
    // The stick, held at its end, scrolls as fast as this many notches of a wheel a second.
    constexpr float NotchesPerSecond = 10;
    // The subscription shares ownership, so the processor lives on even if the caller drops the
    // result.
    const auto processor = std::make_shared<EventSystemProcessor>(Ui::EventSystem::Current());
    EventSystemHelpers::EventSystemProcessorControllerHelper helper(player.PlayerCamera(),
                                                                    controller.Source().RaycastSource());
    // In the pointing phase, after the controller's ray, which was there before this.
    EveryFrame(Phase::Pointing)
        .Subscribe([&controller, processor, helper, wasActive = false]() mutable {
            // A disabled controller counts as released, so disabling it in the middle of a press
            // ends the press.
            const bool pressed = controller.Enabled() && controller.Trigger()->IsPressed();
            const Vec2 stick = controller.Thumbstick() ? controller.Thumbstick()->Value().Value() : Vec2();
            // Must come before the focus, the dragging and the screen position are read below, so
            // that they belong to this frame's hit.
            helper.Update(controller.Source().RaycastHit().Value(), pressed);
            processor->UpdateModule();

            // Dragging counts as well, so a drag carries on when the ray slips off the canvas.
            const bool active = helper.UiFocused() || helper.Dragging();
            const bool changed = std::exchange(wasActive, active) != active;
            if (active) {
                if (changed) processor->ActivateModule();
                // Unscaled time keeps the scrolling going while the game's time is slowed or
                // stopped. A stick held fully up for half a second gives 5 notches, with the sign
                // of y turned round.
                const Vec2 scroll = stick * Vec2(1, -1) * NotchesPerSecond * Time::UnscaledDelta();
                processor->Process(helper.ScreenPosition(), pressed, scroll);
            } else if (changed) {
                // One last pass without press or scroll ends what was pressed before the module is
                // switched off.
                processor->Process(helper.ScreenPosition(), false, {});
                processor->DeactivateModule();
            }
        })
        .AddTo(controller.MappingDisposable());
    return processor;
}

Subscription PointAtCanvases(Controllers::MouseController& controller) {
    return EveryFrame(Phase::Pointing)
        .Where([&controller] { return controller.Enabled(); })
        .Subscribe([&controller, processor = std::make_shared<EventSystemProcessor>(Ui::EventSystem::Current())] {
            const Input& input = Service<Input>();
            processor->UpdateModule();
            // The mouse has its own screen position and needs no helper, and the wheel's delta is
            // passed on as it comes, without the scaling by time that the stick gets.
            processor->Process(input.MousePosition(), controller.Left().ButtonState(), input.ScrollDelta());
        })
        .AddTo(controller.MappingDisposable());
}

} // namespace DefaultExtensions
