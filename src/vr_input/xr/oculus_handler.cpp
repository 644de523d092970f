#include "vr_input/xr/oculus_handler.h"

#include "engine/devices/xr.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"

using namespace Engine;

namespace XrHandlers {

Observable<bool> OculusHandler::ControllerConnected(Hand hand) {
    return EveryFrame().Select([hand] { return Service<Xr>().Controller(hand).connected; });
}

Observable<Movement> OculusHandler::HandMovement(Hand hand) {
    // With the input, so that whatever the frame does sees the hand where it is now. The device layer gives every
    // headset's spin in the same sense, so none needs turning round here.
    return EveryFrame(Phase::Input)
        .StartWith({})
        .Select([hand] {
            const TrackedPose& tracking = Service<Xr>().Controller(hand).tracking;
            return Movement{tracking.pose.position, tracking.pose.rotation, tracking.velocity,
                            tracking.angularVelocity};
        })
        .DistinctUntilChanged();
}

} // namespace XrHandlers
