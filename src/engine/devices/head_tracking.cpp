#include "engine/devices/head_tracking.h"

#include "engine/devices/xr.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"

namespace Engine {

void HeadTracking::OnEnable() {
    // Ahead of every hook, so that the whole frame sees the pose that it will be drawn from.
    _everyFrame = EveryFrame(Phase::Input).Subscribe([this] { Follow(); });
    Follow();
}

void HeadTracking::Follow() {
    const XrState& xr = Service<Xr>().State();
    if (xr.active && xr.head.tracked)
        GetNode().SetLocalPosition(xr.head.pose.position).SetLocalRotation(xr.head.pose.rotation);
}

} // namespace Engine
