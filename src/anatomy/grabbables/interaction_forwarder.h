/*
 * Implements the three interaction contracts by delegation, leaving a subclass to supply just the
 * targets. Each call asks for its target afresh and nothing is cached here, so a subclass may
 * create the target late or replace it. Counters and flags live in the target alone.
 */
#pragma once

#include "vr_input/interaction/contracts.h"

namespace Views {

/// Stands for something else towards the pointer and the hands, and passes every call on to it.
class InteractionForwarder : public virtual IGrabable, public virtual IGazeable, public virtual ITouchable {
public:
    // The three may return one object or three different ones. They return references, so a target
    // must exist by the time a forwarded call is made.
    virtual IGrabable& Grabable() const = 0;
    virtual IGazeable& Gazeable() const = 0;
    virtual ITouchable& Touchable() const = 0;

    // Identity, existence and syncing are asked of the grab target, even where gaze and touch go
    // to other objects.
    std::uint32_t Id() const override { return Grabable().Id(); }
    // A subclass whose target may still be missing has to override this, as the call itself needs
    // the target.
    bool Exists() const override { return Grabable().Exists(); }
    bool IsSynced() const override { return Grabable().IsSynced(); }

    Engine::Ref<Engine::Node> HoldCompletedParent() const override { return Grabable().HoldCompletedParent(); }
    bool GrabEnabled() const override { return Grabable().GrabEnabled(); }
    bool DoubleGrabEnabled() const override { return Grabable().DoubleGrabEnabled(); }
    unsigned GrabCount() const override { return Grabable().GrabCount(); }
    void OnHoldStarted() override { Grabable().OnHoldStarted(); }
    void OnHoldCompleted() override { Grabable().OnHoldCompleted(); }
    void OnDrop() override { Grabable().OnDrop(); }

    bool IsPicked() const override { return Grabable().IsPicked(); }
    bool AccioEnabled() const override { return Grabable().AccioEnabled(); }
    void OnPick() override { Grabable().OnPick(); }
    void OnReturn(Engine::Seconds animationLength) override { Grabable().OnReturn(animationLength); }
    // The target's node, which need not be the node that the forwarder sits on.
    Engine::Node& Transform() const override { return Grabable().Transform(); }
    const TransformContainer& OriginalTransform() override { return Grabable().OriginalTransform(); }
    Engine::Ref<Engine::Node> AccioParent() const override { return Grabable().AccioParent(); }

    bool GazeEnabled() const override { return Gazeable().GazeEnabled(); }
    unsigned GazeCount() const override { return Gazeable().GazeCount(); }
    void OnGazeOn() override { Gazeable().OnGazeOn(); }
    void OnGazeOff() override { Gazeable().OnGazeOff(); }

    bool TouchEnabled() const override { return Touchable().TouchEnabled(); }
    unsigned TouchCount() const override { return Touchable().TouchCount(); }
    void OnTouchOn() override { Touchable().OnTouchOn(); }
    void OnTouchOff() override { Touchable().OnTouchOff(); }
};

} // namespace Views
