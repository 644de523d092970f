#include "mobile/ar/ar_place_on_tap.h"

#include "engine/core/log.h"
#include "engine/devices/ar_session.h"
#include "engine/devices/touch.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "mobile/input/input_handler.h"
using namespace Engine;

void ARPlaceOnTap::OnFrame() {
    const auto touches = Service<Touchscreen>().Touches();
    if (!touches.empty() && touches.front().IsDown()) {
        _touchPlaced = false;
        // A finger that came down on a key is the key's for as long as it stays, even where it slides off.
        _touchOnControl = Mobile::IsPointerOverUiObject(touches.front().position);
    }
    if (!IsRaycastActive || touches.empty() || _touchOnControl || !_setup.arCamera) return;
    const auto hits = Service<ArSession>().Raycast(touches.front().position, *_setup.arCamera);
    if (hits.empty()) return;
    _touchPlaced = true;
    const Vec3 position = hits.front().position;
    if (_last == position) return;
    _last = position;
    Log::Info("POSE {} {} {}", position.x, position.y, position.z);
    _placed.OnNext(position);
}
