/*
 * Groups the materials in use, each with its overrides, so that uses which can be batched together
 * share one look. A use enters through `Join`, which classifies it, and goes with its last slot in
 * `Leave`. `Refresh` finds the uses whose material has a new version, first tries to change a
 * whole look in place, and otherwise classifies its uses one by one. Uses own their look, while
 * `_looks` only watches, so a look ends with its last use.
 */
#include "engine/render/backend/material_looks.h"

#include <algorithm>
#include <map>

namespace Engine::Backend {

// The reference stays valid until the last slot leaves the use, since the map does not move its
// entries when it grows.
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

// The slot must have joined this use. The last slot takes its place, so the order of slots is not
// kept.
void MaterialLooks::Leave(std::uint32_t slot, MaterialUse& use) {
    *std::ranges::find(use.slots, slot) = use.slots.back();
    use.slots.pop_back();
    if (!use.slots.empty()) return;
    const auto [first, last] = _uses.equal_range(use.material.get());
    // Several uses may have the same material, so the entry is told by its address. After this
    // `use` refers to nothing.
    _uses.erase(std::find_if(first, last, [&](const auto& entry) { return &entry.second == &use; }));
}

std::vector<std::uint32_t> MaterialLooks::Refresh() {
    // What changes while this looks is seen the next time.
    const std::uint64_t changes = Material::ChangesAnywhere();
    // Empty before the first refresh, which therefore differs from any count and goes on.
    if (std::exchange(_changesSeen, changes) == changes) return {};
    std::erase_if(_looks, [](const auto& look) { return look.expired(); });
    std::map<const Look*, std::vector<MaterialUse*>> stale;
    for (auto& [material, use] : _uses)
        if (use.version != material->Version()) stale[use.look.get()].push_back(&use);
    std::vector<std::uint32_t> changed;
    for (const auto& [look, uses] : stale) {
        if (ChangeAlike(uses, changed)) continue;
        for (MaterialUse* use : uses)
            if (Classify(*use)) changed.insert(changed.end(), use->slots.begin(), use->slots.end());
    }
    return changed;
}

Material MaterialLooks::Drawn(const MaterialUse& use) {
    Material material(*use.material);
    if (!use.overrides.IsEmpty()) material.Apply(use.overrides);
    return material;
}

bool MaterialLooks::ChangeAlike(std::span<MaterialUse* const> uses, std::vector<std::uint32_t>& changed) {
    const std::shared_ptr<Look> look = uses.front()->look;
    // Each use holds the look once, and the local pointer once more. With three stale uses the
    // count must be 4; at 5, a use that has not changed still needs the look as it is.
    if (!look || look.use_count() != std::ssize(uses) + 1) return false;
    std::vector<Material> drawn;
    for (const MaterialUse* use : uses) {
        drawn.push_back(Drawn(*use));
        if (!drawn.front().CanBatchWith(drawn.back())) return false;
    }
    // If the look still fits, at most colours have changed, and `Classify` sees to those.
    if (look->material->CanBatchWith(drawn.front())) return false;
    for (const auto& each : _looks)
        if (const auto other = each.lock(); other && other->material->CanBatchWith(drawn.front())) return false;

    // The look keeps its address, which is part of the batch key, so only slots with a new colour
    // are reported.
    look->material.emplace(drawn.front());
    for (std::size_t index = 0; index < uses.size(); ++index) {
        MaterialUse& use = *uses[index];
        use.version = use.material->Version();
        if (const Color color = drawn[index].Color(); std::exchange(use.color, color) != color)
            changed.insert(changed.end(), use.slots.begin(), use.slots.end());
    }
    return true;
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
    // The count is 0 for a use without a look and at least 2 for a shared one. Both get a new
    // look, and the other sharers keep theirs.
    if (!keepsLook) _looks.push_back(use.look = std::make_shared<Look>());
    use.look->material.emplace(material);
    return recoloured || !keepsLook;
}

} // namespace Engine::Backend
