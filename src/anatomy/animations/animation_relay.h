#pragma once

#include <string>

/// Implemented by the room's relay. Each call comes back to every member, the sender included, as the
/// `AnimationsPanelController`'s local form of the same name.
class IAnimationRelay {
public:
    virtual ~IAnimationRelay() = default;
    virtual void CmdSpawnAnimation(const std::string& name) = 0;
    virtual void CmdRemoveAnimation() = 0;
    virtual void CmdSetAnimationState(bool playing) = 0;
    virtual void CmdSetAnimationSpeed(float speed) = 0;
    virtual void CmdSetAnimationTime(float time) = 0;
};
