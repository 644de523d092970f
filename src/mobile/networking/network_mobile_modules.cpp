/*
 * Turns the item, region or search hit that a caller passes into plain ids and hands them to the
 * stored command; a module built without its command ignores the call.
 */
#include "mobile/networking/network_mobile_modules.h"

using namespace Engine;

namespace Mobile::Networking::Modules {

void NetworkSelectionModule::SetSelectedObject(Ref<Mobile::Modules::Item> item) {
    if (_selectObjectCommand) _selectObjectCommand(item ? OptionalId(Utilities::GetId(*item)) : std::nullopt);
}

void NetworkSubpartModule::SetSelectedSubpart(Ref<Views::ISubpartInstance> subpart) {
    if (!_setSelectedSubpartCommand) return;
    // No region travels as three empty values together, so a type or colour is not sent without a
    // region.
    if (!subpart) return _setSelectedSubpartCommand(std::nullopt, std::nullopt, std::nullopt);
    const Database::Subpart& data = subpart->Data();
    _setSelectedSubpartCommand(Utilities::GetId(subpart->Host()), data.ColorId, data.SubpartType);
}

Task<> NetworkSearchResultModule::ShowFoundResult(const Database::AnatomyItem* anatomyItem) {
    if (!anatomyItem || !_showFoundResultCommand) return Task<>();
    return _showFoundResultCommand(anatomyItem->Id);
}

} // namespace Mobile::Networking::Modules
