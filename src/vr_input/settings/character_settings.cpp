#include "vr_input/settings/character_settings.h"

#include "foundation/application/application_controller.h"

CharacterSettings& ApplicationController::CharacterSettings() {
    return Service<::CharacterSettings>();
}

const CharacterSettings& CharacterSettings::Instance() {
    return Service<CharacterSettings>();
}
