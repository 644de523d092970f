/*
 * Passes the contacts of the node's trigger collider to a controller, which works out the
 * touchable from them on each frame, not when the events arrive.
 */
#include "vr_input/pointer/vr_touch.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "foundation/objects/component_resolver.h"

using namespace Engine;

// _touchMesh is declared before _controller, and so is already set when the controller's settings
// read it.
VrTouch::VrTouch(Setup setup)
    : _touchMesh(setup.touchMesh),
      _controller({.touchMesh = _touchMesh ? &_touchMesh->GetNode() : nullptr, .trigger = GetNode()},
                  Common::ComponentResolver::Instance()) {}

void VrTouch::OnCreate() {
    const Ref<Collider> collider = GetNode().Get<Collider>();
    // Without a trigger collider nothing is subscribed, and no contact reaches the controller from
    // here.
    if (!collider || !collider->IsTrigger())
        return Log::Warning(
            "VrTouch - There is no Collider set as trigger on {}. Trigger events probably won't be raised.",
            GetNode().Name());
    collider->TriggerStay()
        .Subscribe([this](const auto& other) { _controller.TriggerStay(other); })
        .AddTo(Disposable());
    collider->TriggerExit()
        .Subscribe([this](const auto& other) { _controller.TriggerExit(other); })
        .AddTo(Disposable());
}
