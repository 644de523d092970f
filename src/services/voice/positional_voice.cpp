/*
 * Gives the participant the target's position each late frame, or none without a target, and
 * clears that position when the component is disabled.
 */
#include "services/voice/positional_voice.h"

#include "services/voice/voice_client.h"

using namespace Engine;

namespace Services {

void PositionalVoice::OnLateFrame() {
    if (_setup.participant)
        _setup.participant->SetPosition(_setup.target ? std::optional(_setup.target->Position()) : std::nullopt);
}

void PositionalVoice::OnDisable() {
    if (_setup.participant) _setup.participant->SetPosition(std::nullopt);
}

} // namespace Services
