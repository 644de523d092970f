/*
 * Makes a see-only double of an item on a separate node and reports when the item overlaps it.
 * Create places the node and adds the component, whose constructor adds the renderer and trigger
 * box; SetShown then switches both together.
 */
#include "vr_input/interaction/object_copy.h"

#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

using namespace Engine;

namespace Views {

GrabableItemCopy::GrabableItemCopy(const Setup& setup) : _source(setup.source) {
    const Bounds box = setup.mesh ? setup.mesh->Bounds() : Bounds();
    _renderer = GetNode().Add<MeshRenderer>(setup.mesh, setup.material);
    _renderer->SetEnabled(false);
    _collider = GetNode().Add<BoxCollider>({.center = box.Center(), .size = box.Size(), .trigger = true});

    // Tied to both lifetimes: whichever ends first runs it. The node is tested because the ghost
    // may be gone already.
    const Subscription orphaned([node = Ref(GetNode())] {
        if (node) node->Destroy();
    });
    orphaned.AddTo(_source->Disposable()).AddTo(Disposable());
}

GrabableItemCopy& GrabableItemCopy::Create(const Setup& setup) {
    Node& node = NewNode(setup.source->Name() + "_copy").SetLayer(Layer::Copies);
    node.SetParent(setup.parent);
    // Set after the parent, so that these values count relative to it.
    node.SetLocalPosition(setup.localPose.position).SetLocalRotation(setup.localPose.rotation);
    return node.SetLocalScale(setup.localScale).Add<GrabableItemCopy>(setup);
}

Observable<> GrabableItemCopy::OnItemReturnAsObservable() {
    // Listening to the trigger would test it against every neighbour, and a ghost in the body has hundreds.
    return EveryFrame(Phase::PhysicsStep).Where([ghost = _collider, source = _source] {
        // Refs are captured instead of `this`, so a lost ghost or item just yields false. An
        // overlap that lasts fires again at the next step.
        if (!ghost || !ghost->IsActiveAndEnabled() || !source) return false;
        return std::ranges::any_of(source->GetAll<Collider>(), [&](const Ref<Collider>& collider) {
            return collider->IsActiveAndEnabled() && ghost->Overlaps(*collider);
        });
    });
}

void GrabableItemCopy::SetShown(bool shown) {
    _renderer->SetEnabled(shown);
    _collider->SetEnabled(shown);
}

} // namespace Views
