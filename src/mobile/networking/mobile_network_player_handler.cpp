/*
 * Picks the name to display for a member; one without a name gives an empty string.
 */
#include "mobile/networking/mobile_network_player_handler.h"

#include "foundation/localization/localization_manager.h"

namespace Networking {

std::string MobileNetworkPlayerHandler::Name() const {
    return IsTeacher() ? Localization::Translate("labelteacher") : _name.Value().value_or("");
}

} // namespace Networking
