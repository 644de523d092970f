#pragma once

namespace Presenters {

/// The microphone of a room's member. The main menu looks for it on the parent of the player's node.
class IVoiceChat {
public:
    virtual ~IVoiceChat() = default;
    /// Also while there is no microphone, when nothing of this member can be sent.
    virtual bool IsLocalPlayerMuted() const = 0;
    virtual void SetLocalPlayerMuted(bool value) = 0;
    /// False once the voice has found no microphone; true until it has looked.
    virtual bool CanSpeak() const { return true; }
};

} // namespace Presenters
