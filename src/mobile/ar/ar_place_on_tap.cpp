#include "mobile/ar/ar_place_on_tap.h"

#include "engine/core/log.h"
#include "engine/devices/ar_session.h"
#include "engine/devices/touch.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
using namespace Engine;

void ARPlaceOnTap::OnFrame() {
    const auto touches = Service<Touchscreen>().Touches();
    if (!touches.empty() && touches.front().IsDown()) _touchPlaced = false;
    if (!IsRaycastActive || touches.empty() || !_setup.arCamera) return;
    const auto hits = Service<ArSession>().Raycast(touches.front().position, *_setup.arCamera);
    if (hits.empty()) return;
    _touchPlaced = true;
    const Vec3 position = hits.front().position;
    if (_last == position) return;
    _last = position;
    Log::Info("POSE {} {} {}", position.x, position.y, position.z);
    _placed.OnNext(position);
}
