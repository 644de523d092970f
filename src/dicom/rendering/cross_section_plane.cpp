/*
 * Passes the node's plane to the target's material on each late frame, and switches the cut off
 * when disabled.
 */
#include "dicom/rendering/cross_section_plane.h"

#include "dicom/rendering/volume_rendered_object.h"
#include "engine/render/material.h"

using namespace Engine;

namespace VolumeRendering {

void CrossSectionPlane::OnLateFrame() {
    if (!_targetObject) return;
    Material& material = _targetObject->GetMaterial();
    // Set on each frame, so the cut returns after the component was disabled or got another
    // target.
    material.EnableKeyword("SLICEPLANE_ON");
    material.SetVector("_PlanePos", Vec4(_targetObject->GetNode().Position() - GetNode().Position(), 0));
    material.SetVector("_PlaneNormal", Vec4(GetNode().Forward(), 0));
}

void CrossSectionPlane::OnDisable() {
    if (_targetObject) _targetObject->GetMaterial().DisableKeyword("SLICEPLANE_ON");
}

} // namespace VolumeRendering
