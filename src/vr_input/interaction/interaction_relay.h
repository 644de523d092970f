#pragma once

#include "vr_input/interaction/contracts.h"

namespace Presenters {

/// Carries interaction requests through a room. Each comes back, on every member, as the plain operation of the
/// `InteractionPresenter`.
class IInteractionRelay {
public:
    virtual ~IInteractionRelay() = default;

    virtual void CmdToggleGaze(Views::IGazeable& item, bool value) = 0;
    virtual void CmdToggleTouch(Views::ITouchable& item, bool value) = 0;
    virtual void CmdAccio(Engine::Vec3 position, Views::IPickable& item, std::uint8_t accioId, bool resetScale) = 0;
    /// False if it could not be sent.
    virtual bool CmdGrab(Views::IGrabable& item, Engine::Node& source, bool snap, bool resetScale) = 0;
    virtual void CmdThrow(Views::IGrabable& item, Engine::Node& source, const Engine::Ref<Engine::Node>& scaleTransform,
                          Engine::Vec3 angularVelocity, Engine::Vec3 velocity) = 0;
    virtual void CmdMoveItem(std::uint32_t id, Engine::Vec3 position, Engine::Quat rotation,
                             Engine::Seconds duration) = 0;
    virtual void CmdReturnItem(std::uint32_t id, Engine::Seconds duration) = 0;
};

} // namespace Presenters
