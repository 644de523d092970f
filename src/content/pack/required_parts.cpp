/*
 * Collects pairs of group and location by walking through the groups, dropping repeats with a
 * linear search, so the pairs stay in order of first appearance.
 */
#include "content/pack/required_parts.h"

#include <algorithm>

namespace Content {

std::vector<RequiredPart> RequiredParts(const Database::IAnatomyDatabaseData& data) {
    std::vector<RequiredPart> parts;
    const auto add = [&parts](RequiredPart part) {
        if (std::ranges::find(parts, part) == parts.end()) parts.push_back(part);
    };
    const auto skeleton = data.GetSystemGroupsForSystem(Database::SystemType::Skeletal);
    for (const auto& [id, group] : data.GetSystemGroups()) {
        for (const auto location : group.LocationTypes) {
            // The pointers lead into the groups of the data, so the result must not outlive it.
            add({&group, location});
            for (const auto* system : group.AnatomySystems) add({system->SystemGroups.front(), location});
            if (!skeleton.empty()) add({skeleton.front(), location});
        }
    }
    return parts;
}

} // namespace Content
