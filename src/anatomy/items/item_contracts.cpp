/*
 * Joins both names and a description into rich text, with only the Latin name coloured.
 */
#include "anatomy/items/item_contracts.h"

using namespace Engine;

namespace Views {

std::string DisplayText(const IPresentable& item, std::string_view description) {
    return fmt::format("{}\n<color=#add8e6ff>{}</color>\n\n{}", item.Name(), item.NameLat(), description);
}

} // namespace Views
