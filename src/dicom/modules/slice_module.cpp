/*
 * Makes, shows, hides and removes one slice plane per volume. SetSliceEnabled drives it: the first
 * value, true or false, has AddPlane create and place a plane, later ones only switch its node,
 * and an empty one removes it. The table from volume to plane is the single record of what exists,
 * and the factory keeps the object database in step with it.
 */
#include "dicom/modules/slice_module.h"

#include "anatomy/grabbables/grabable_item_behaviour.h"
#include "dicom/rendering/cross_section_plane.h"
#include "engine/scene/world.h"
#include "foundation/objects/object_database.h"

using namespace Engine;

namespace Dicom::Modules {

using Views::SlicePlaneReferences;

SlicePlaneReferences& SlicePlaneFactory::Create(std::uint32_t id) const {
    auto& plane = *Instantiate("Scan slice plane", _settings.slicePlaneTemplate).Get<SlicePlaneReferences>();
    // The id is set before the plane is added, so that the database and the plane agree on it;
    // Destroy removes it by the plane's own id.
    plane.Parts().grabableItemBehaviour->Grabable().SetId(id);
    _settings.objectDatabase->Add(id, plane.Parts().grabableItemBehaviour);
    return plane;
}

void SlicePlaneFactory::Destroy(const SlicePlaneReferences& plane) const {
    // Comes before the node is destroyed, because the id is read from one of the plane's parts.
    if (_settings.objectDatabase) _settings.objectDatabase->Remove(plane.Parts().grabableItemBehaviour->Id());
    plane.GetNode().Destroy();
}

Ref<SlicePlaneReferences> SliceModule::SlicePlane(const VolumeRef& volume) const {
    // A volume never entered and one whose plane was removed both give null.
    return _slicePlaneReferences.Get(volume).value_or(nullptr);
}

bool SliceModule::GetSliceEnabled(const VolumeRef& volume) const {
    const auto plane = SlicePlane(volume);
    return plane && plane->GetNode().IsActiveSelf();
}

Task<> SliceModule::SetSliceEnabled(VolumeRef volume, std::optional<bool> enabled, CancellationToken) {
    auto& instance = Required(volume);
    if (!enabled) {
        RemovePlane(volume);
        return {};
    }
    // False for a volume without a plane still makes one and leaves it inactive, so it can be
    // posed before it is shown.
    const auto plane = SlicePlane(volume);
    (plane ? *plane : AddPlane(instance)).GetNode().SetActive(*enabled);
    return {};
}

SlicePlaneReferences& SliceModule::AddPlane(Views::IDicomVrInstance& volume) {
    // A volume with id 7 gets a plane with id 1007.
    SlicePlaneReferences& plane = _slicePlaneFactory.Create(volume.Id() + SlicePlaneIdOffset);
    const Node& rendered = volume.VolumeRenderedObject().GetNode();
    Node& node = plane.GetNode();
    // Keeping the local pose preserves the template's own rotation and scale under the new parent,
    // which the next step builds on.
    node.SetParent(rendered.Parent(), Keep::LocalPose);
    // The template fits a width of one, so a volume scaled to 0.3 shrinks the plane to 0.3 of its
    // size. Only x is read, for all three axes.
    node.SetLocalScale(node.LocalScale() * rendered.LocalScale().x).SetPosition(rendered.Position());
    auto& grabable = plane.Parts().grabableItemBehaviour->Grabable();
    grabable.SetHoldCompletedParent(rendered.Parent());
    plane.Parts().crossSectionPlane->SetTargetObject(volume.VolumeRenderedObject());
    _slicePlaneReferences.Set(volume, plane);
    // A plane that is in a hand does not hang under its volume.
    EndWithThis(volume.DestroyAsObservable().Subscribe([this, volume = Ref(volume)] { RemovePlane(volume); }));
    return plane;
}

void SliceModule::RemovePlane(const VolumeRef& volume) {
    // May run again for a volume whose plane is gone, as when the volume is destroyed after its
    // slice was removed; the check makes that harmless.
    if (const auto plane = SlicePlane(volume)) _slicePlaneFactory.Destroy(*plane);
    _slicePlaneReferences.Set(volume, {});
}

} // namespace Dicom::Modules
