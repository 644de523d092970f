#include "vr_input/pooling/interactive_pooled_item.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

using namespace Engine;

namespace Pooling {

void InteractivePooledItem::Init(Views::GrabableInteractiveItem& source) {
    _source = source;
    GetNode().SetName("[PI] " + source.Name());
    CopyMeshFromObject(source, true);
    ReSetOriginalTransform();
}

void InteractivePooledItem::OnRent() {
    SetUsed(true);
    // Sent last, so that subscribers find the source already hidden.
    _rented.OnNext(Id());
}

void InteractivePooledItem::OnPoolReturn() {
    SetUsed(false);
    _pooled.OnNext(Id());
}

void InteractivePooledItem::SetUsed(bool used) {
    // Recorded even when there is no source to switch.
    _isUsed = used;
    if (!_source) return;
    _source->MeshRenderer()->SetEnabled(!used);
    _source->Collider()->SetEnabled(!used);
}

} // namespace Pooling
