/*
 * Turns the hold of a control into pulling, taking and releasing items. The start of a hold first
 * tries a pull, if that is enabled, and otherwise takes an item directly; the end of the hold
 * throws what the controller has grabbed. A pulled item arrives later, through a callback that
 * checks again that it is still wanted. The trigger and button overloads supply their events and a
 * holding test to the general one, whose subscription ends with the controller's mapping.
 */
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/mapping/default_extensions.h"

using namespace Engine;

namespace DefaultExtensions {
namespace {

using Presenters::InteractionPresenter;

/// One control's way of taking things.
struct Grabber {
    InteractiveObjectController& controller;
    Ref<InteractionPresenter> presenter;
    Condition holding;
    GrabOptions options;

    // Without a condition every item passes; an empty item is refused before the condition is
    // asked.
    bool Allows(const Ref<Views::IPickable>& item) const {
        return item && (!options.condition || options.condition(item));
    }
    bool ResetScale() const { return options.resetScale && options.resetScale(); }
    bool IsEmpty() const { return !controller.GrabbedInteractiveObject().Value(); }

    void Start() const {
        // A full hand starts nothing, so a second control bound to the same controller cannot take
        // another item.
        if (!IsEmpty()) return;
        // Without touch both act on what is pointed at, and taking it would end its flight before it began.
        const bool pulling = options.accio && Pull();
        // The hand is looked at again in case the pull has filled it already. With touch, a pull
        // under way does not stop Take, which then goes for the touched item.
        if (IsEmpty() && (!pulling || controller.Source().TouchEnabled())) Take();
    }

    /// False if there is nothing that can be pulled.
    bool Pull() const {
        Ref<Views::IPickable> item = controller.PointedInteractiveObject().Value().As<Views::IPickable>();
        if (!Allows(item)) return false;
        // The condition was asked of the pointed item; what the selector puts in its place is
        // checked on arrival.
        if (options.selector) item = options.selector(item);
        if (!item) return false;

        const InteractiveObjectControllerSource& source = controller.Source();
        // A head holds things before the eyes, and not where its ray starts.
        Ref<Node> target = source.GrabSource() ? source.GrabSource() : source.ControllerContainer()->TouchObject();
        if (!target) target = source.RaycastSource();
        // Without pullTo the two are equal and the catch asks for a snap; a pullTo that ends 0.5
        // away from the hand makes snap false.
        const Vec3 held = target->Position(), place = options.pullTo ? options.pullTo(*item, held) : held;

        // The token is cancelled before the controller or this binding ends.
        const auto catchIt = [self = *this, token = controller.BeginAccio(), grabable = item.As<Views::IGrabable>(),
                              snap = place == held](bool arrived) {
            // The flight can outlast the hold, so everything is asked again. The token comes
            // first, because the controller may be gone once it is cancelled.
            if (arrived && !token.IsCancellationRequested() && self.Allows(grabable) && self.holding())
                self.controller.Grab(grabable, *self.presenter, snap, false);
        };
        presenter->CmdAccio(item, place, catchIt, ResetScale());
        // Read after the command: if accio is off for the item, Start goes on to Take.
        return item && item->AccioEnabled();
    }

    void Take() const {
        const auto item = controller.Source().TouchEnabled()
                              ? controller.TouchedInteractiveObjectValue().As<Views::IGrabable>()
                              : controller.PointedInteractiveObject().Value().As<Views::IGrabable>();
        if (Allows(item)) controller.Grab(item, *presenter, false, ResetScale());
    }

    void Release() const { controller.CmdThrow(controller.GrabbedInteractiveObject().Value(), *presenter); }
};

} // namespace

Subscription Grab(Observable<> holdStarted, Observable<> holdCompleted, Condition holding,
                  InteractiveObjectController& controller, InteractionPresenter& presenter, GrabOptions options) {
    // Made before the grabber so that its holding test can capture it: after disposal the test is
    // false, and an item still in flight is not caught.
    const Subscription binding([] {});
    const Grabber grabber{controller, presenter, [=] { return !binding.IsDisposed() && holding(); },
                          std::move(options)};
    binding.Add(holdStarted.Subscribe([grabber] { grabber.Start(); }));
    binding.Add(holdCompleted.Subscribe([grabber] { grabber.Release(); }));
    return binding.AddTo(controller.MappingDisposable());
}

Subscription Grab(const InputElements::Trigger& trigger, InteractiveObjectController& controller,
                  InteractionPresenter& presenter, GrabOptions options) {
    // The threshold itself counts as held: at 0.5, a value of 0.5 holds and 0.49 does not. The
    // trigger is captured by reference and must outlive the binding.
    const auto holding = [&trigger] { return trigger.Value().Value() >= trigger.HoldStartedThreshold(); };
    return Grab(trigger.OnHoldStarted(), trigger.OnHoldCompleted(), holding, controller, presenter, std::move(options));
}

Subscription Grab(const InputElements::Button& button, InteractiveObjectController& controller,
                  InteractionPresenter& presenter, GrabOptions options) {
    const auto holding = [&button] { return button.ButtonState(); };
    return Grab(button.OnHoldStarted(), button.OnHoldCompleted(), holding, controller, presenter, std::move(options));
}

} // namespace DefaultExtensions
