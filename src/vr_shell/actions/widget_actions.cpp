/*
 * Passes clicks, holds, touches and scrolls from a controller to the widget that it points at or
 * touches. The target is looked up when an event arrives, not when the binding is made. Holds and
 * scrolls then keep the target they started with until the completing event, so its start and
 * completion calls go to the same widget. Because a widget can vanish in between, its reference is
 * tested before each later call. The controller and the scroll value are captured by reference and
 * must outlive the bindings.
 */
#include "vr_shell/actions/widget_actions.h"

#include "engine/devices/input.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "engine/ui/events/event_system.h"
#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

using namespace Engine;

namespace Presenters::PlayerHandlerExtensions {
namespace {

using Views::UI::InteractiveUIElement;

constexpr float PixelsPerScrollUnit = 20;

// Null when nothing is pointed at, or when the object is not a `T`; callers test for that.
template <class T>
Ref<T> Pointed(const InteractiveObjectController& controller) {
    return controller.PointedInteractiveObject().Value().As<T>();
}

/// What is pointed at with each event, if it takes clicks.
Observable<Ref<Views::IClickable>> Clickables(const Observable<>& events,
                                              const InteractiveObjectController& controller) {
    return events.Select([&controller] { return Pointed<Views::IClickable>(controller); })
        .Where([](const Ref<Views::IClickable>& target) { return target && target->ClickEnabled(); });
}

/// `point` gives nothing for a step that is to be skipped.
Subscription Hold(const Ref<InteractiveUIElement>& element, const Observable<>& completed,
                  std::function<std::optional<Vec3>()> point) {
    // Called at once, before the first physics step, so a widget hears of the start before it gets
    // a point.
    element->OnHoldStarted();
    return EveryFrame(Phase::PhysicsStep)
        .TakeUntil(completed)
        .Subscribe(
            [=] {
                if (const auto held = point(); held && element) element->OnHold(*held);
            },
            [=] {
                // Runs when `completed` ends the stream, even if `point` gave nothing in the last
                // steps.
                if (element) element->OnHoldCompleted();
            });
}

Observable<Vec2> MouseScrolls(const ReadOnlyReactiveProperty<Vec2>& position) {
    // `start` is fixed when the scroll begins. Each step therefore delivers the whole distance
    // from there, not the change since the last step, and a mouse held still away from its start
    // goes on scrolling.
    return EveryFrame(Phase::PhysicsStep).Select([&position, start = position.Value()] {
        const Vec2 pixelsPerUnit = Vec2(Service<Input>().ScreenSize()) / Controllers::MouseController::ScreenSpan;
        // On a screen 1920 pixels wide with a span of 3, one unit is 640 pixels. A mouse moved
        // right by 0.1 has gone 64 pixels, which gives 64 / 20 = 3.2, negative because the current
        // position is subtracted from the start.
        return (start - position.Value()) * pixelsPerUnit / PixelsPerScrollUnit;
    });
}

} // namespace

Subscription UiClick(const Observable<>& clicked, const Observable<>& doubleClicked,
                     InteractiveObjectController& controller) {
    // Holds both click bindings, so the caller can end them together through the returned
    // subscription.
    const Subscription binding([] {});
    binding.Add(Clickables(clicked, controller).Subscribe([](const Ref<Views::IClickable>& target) {
        target->OnClick();
        // After its own handler, a target that is a component also has its node submitted to the
        // UI event system.
        if (const auto component = target.As<Component>()) Ui::Submit(component->GetNode());
    }));
    binding.Add(Clickables(doubleClicked, controller).Subscribe([](const Ref<Views::IClickable>& target) {
        target->OnDoubleClick();
    }));
    return binding.AddTo(controller.MappingDisposable());
}

void UiClick(const InputElements::Trigger& trigger, InteractiveObjectController& controller) {
    // The empty stream stands in for double clicks, which are not bound for a trigger.
    UiClick(trigger.OnClick(), {}, controller);
}

void UiClick(InputElements::Button& button, InteractiveObjectController& controller) {
    UiClick(button.OnClick(), button.OnDoubleClick(), controller);
}

void UiHoldWithPoint(const Observable<>& holdingStarted, const Observable<>& holdingCompleted,
                     InteractiveObjectController& controller) {
    // The `SerialDisposable` is shared by all starts of this binding: assigning a new hold
    // disposes of the previous one, so two never run side by side.
    holdingStarted
        .Subscribe([=, &controller, hold = std::make_shared<SerialDisposable>()] {
            const auto element = Pointed<InteractiveUIElement>(controller);
            if (!element) return;
            *hold = Hold(element, holdingCompleted, [element, &controller]() -> std::optional<Vec3> {
                // Off the element there is no point to give. `Hold` skips that step, and points
                // flow again once the ray returns before the release.
                if (controller.PointedInteractiveObject().Value() != element) return {};
                return controller.Source().RaycastHit().Value().point;
            });
        })
        .AddTo(controller.MappingDisposable());
}

void UiTouchWithPoint(const Observable<>& touchingStarted, const Observable<>& touchingCompleted,
                      InteractiveObjectController& controller) {
    touchingStarted
        .Subscribe([=, &controller] {
            // The touched element is read only here, at the start; the hold stays with it even if
            // the finger moves on to another.
            if (const auto element = controller.TouchedInteractiveObjectValue().As<InteractiveUIElement>())
                Hold(element, touchingCompleted, [&controller] {
                    // Gives a point in every step, so unlike a pointed hold this one has no gaps.
                    return controller.Source().GrabSource()->Position();
                }).AddTo(controller.MappingDisposable());
        })
        .AddTo(controller.MappingDisposable());
}

void UiScroll(const Observable<>& scrollStarted, const Observable<>& scrollCompleted,
              const ReadOnlyReactiveProperty<Vec2>& scrollValue, InteractiveObjectController& controller, bool mouse) {
    scrollStarted
        .Subscribe([=, &scrollValue, &controller] {
            const auto target = Pointed<Views::IScrollable>(controller);
            if (!target) return;
            // Comes before the values are subscribed, so that no value reaches the target ahead of
            // its start. A pad's values are passed on as they are, while a mouse's go through
            // `MouseScrolls`.
            target->OnScrollStarted();
            (mouse ? MouseScrolls(scrollValue) : Observable<Vec2>(scrollValue))
                .TakeUntil(scrollCompleted)
                .Subscribe(
                    [target](Vec2 value) {
                        if (target) target->OnScroll(value);
                    },
                    [target] {
                        if (target) target->OnScrollCompleted();
                    })
                .AddTo(controller.MappingDisposable());
        })
        .AddTo(controller.MappingDisposable());
}

} // namespace Presenters::PlayerHandlerExtensions
