#include "engine/render/backend/material_looks.h"

#include <algorithm>

namespace Engine::Backend {

MaterialUse& MaterialLooks::Join(std::uint32_t slot, const std::shared_ptr<Material>& material,
                                 const PropertyBlock& overrides) {
    const auto [first, last] = _uses.equal_range(material.get());
    auto found = std::find_if(first, last, [&](const auto& entry) { return entry.second.overrides == overrides; });
    if (found == last) {
        found = _uses.emplace(material.get(), MaterialUse{.material = material, .overrides = overrides});
        Classify(found->second);
    }
    found->second.slots.push_back(slot);
    return found->second;
}

void MaterialLooks::Leave(std::uint32_t slot, MaterialUse& use) {
    *std::ranges::find(use.slots, slot) = use.slots.back();
    use.slots.pop_back();
    if (!use.slots.empty()) return;
    const auto [first, last] = _uses.equal_range(use.material.get());
    _uses.erase(std::find_if(first, last, [&](const auto& entry) { return &entry.second == &use; }));
}

std::vector<std::uint32_t> MaterialLooks::Refresh() {
    std::erase_if(_looks, [](const auto& look) { return look.expired(); });
    std::vector<std::uint32_t> changed;
    for (auto& [material, use] : _uses)
        if (use.version != material->Version() && Classify(use))
            changed.insert(changed.end(), use.slots.begin(), use.slots.end());
    return changed;
}

bool MaterialLooks::Classify(MaterialUse& use) {
    std::optional<Material> overridden;
    if (!use.overrides.IsEmpty()) overridden.emplace(*use.material).Apply(use.overrides);
    const Material& material = overridden ? *overridden : *use.material;
    use.version = use.material->Version();
    const bool recoloured = std::exchange(use.color, material.Color()) != material.Color();
    if (use.look && use.look->material->CanBatchWith(material)) return recoloured;

    for (const auto& each : _looks) {
        if (auto look = each.lock(); look && look->material->CanBatchWith(material)) {
            use.look = std::move(look);
            return true;
        }
    }
    // A look of its own changes in place, so that animating a property does not move geometry between batches.
    const bool keepsLook = use.look.use_count() == 1;
    if (!keepsLook) _looks.push_back(use.look = std::make_shared<Look>());
    use.look->material.emplace(material);
    return recoloured || !keepsLook;
}

} // namespace Engine::Backend
