/*
 * Filters a stream of heard phrases down to those that hold a command.
 */
#include "vr_input/devices/voice_controller.h"

#include "engine/text/unicode.h"
#include "vr_input/mapping/controller_mapping.h"

using namespace Engine;

namespace Controllers {

// The controller is checked at each phrase, not on subscribing, so one that is gone or disabled
// lets nothing through.
Observable<> VoiceController::OnSay(std::string command) const {
    return _phrases
        .Where([self = Ref(this), command](const std::string& phrase) {
            return self && self->Enabled() && DetectCommand(phrase, command);
        })
        .SelectUnit();
}

// Only the phrase is lowered. "Unstoppable" holds "stop", but nothing holds "Stop".
bool VoiceController::DetectCommand(std::string_view phrase, std::string_view command) {
    return Unicode::ToLower(phrase).find(command) != std::string::npos;
}

} // namespace Controllers
