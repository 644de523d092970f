/*
 * Looks up the one shared CharacterSettings among the application's services on each call.
 */
#include "vr_input/settings/character_settings.h"

#include "foundation/application/application_controller.h"

using namespace Engine;

const CharacterSettings& CharacterSettings::Instance() {
    return Service<CharacterSettings>();
}
