#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/controllers/interactive_object_controller.h"

namespace Controllers {

/// Spoken commands.
class VoiceController final : public InteractiveObjectController {
public:
    /// `phrases` is what a recogniser has heard.
    VoiceController(const Setup& setup, Engine::Observable<std::string> phrases)
        : InteractiveObjectController(setup), _phrases(std::move(phrases)) {}

    SupportedControllers Type() const override { return SupportedControllers::VoiceController; }

    /// Each phrase that holds the command, which must be given in lower case.
    Engine::Observable<> OnSay(std::string command) const;
    static bool DetectCommand(std::string_view phrase, std::string_view command);

private:
    Engine::Observable<std::string> _phrases;
};

} // namespace Controllers
