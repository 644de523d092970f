/*
 * Places a cursor, and the line's end if there is a line, at the distance that the owner's
 * callback reports, along the local z axis of the ray's origin.
 */
#include "vr_input/pointer/vr_raycast_view.h"

#include "engine/render/line_renderer.h"

using namespace Engine;

namespace Interaction::Raycast {

VrRaycastView::VrRaycastView(VrRaycastViewSettings settings, std::function<float()> hitDistance)
    : _settings(std::move(settings)), _hitDistance(std::move(hitDistance)) {
    // Checks the member, because the parameter has been moved from.
    if (_settings.cursor->Parent() != _settings.raycastOrigin)
        throw std::invalid_argument("Cursor needs to be child of Raycast Origin");
}

void VrRaycastView::SetEnabled(bool enabled) {
    _settings.cursor->SetActive(enabled);
    _enabled = enabled;
}

void VrRaycastView::Update() const {
    const float distance = _hitDistance();
    // With a limit of 10 and a cursor scale of 0.2, a distance of 4 gives z = 3.9, while 0 or 12
    // gives 10.
    const bool missed = distance > _settings.cursorMaxDistance || std::abs(distance) < 0.005f;
    const Vec3 position(0, 0, missed ? _settings.cursorMaxDistance : distance - _settings.cursor->LocalScale().x / 2);
    _settings.cursor->SetLocalPosition(position);
    if (_settings.lineRenderer) _settings.lineRenderer->SetPoint(1, position);
}

} // namespace Interaction::Raycast
