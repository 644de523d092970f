#pragma once

namespace Presenters {

/// The microphone of a room's member. The main menu looks for it on the parent of the player's node.
class IVoiceChat {
public:
    virtual ~IVoiceChat() = default;
    virtual bool IsLocalPlayerMuted() const = 0;
    virtual void SetLocalPlayerMuted(bool value) = 0;
};

} // namespace Presenters
