#pragma once

#include "engine/render/material.h"

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine::Backend {

/// All that a material says but its colour. Renderers with one look can share a batch.
struct Look {
    std::optional<Material> material;
};

/// A material and a property block over it, as some shown renderers use them.
struct MaterialUse {
    std::shared_ptr<Material> material;
    PropertyBlock overrides;
    std::uint64_t version = 0;
    std::shared_ptr<Look> look;
    Color color;
    std::vector<std::uint32_t> slots;
};

/// Sorts the materials in use into looks. A frame costs one comparison for each material, however many renderers it
/// has, and none while no material has changed.
class MaterialLooks {
public:
    MaterialUse& Join(std::uint32_t slot, const std::shared_ptr<Material>& material, const PropertyBlock& overrides);
    void Leave(std::uint32_t slot, MaterialUse& use);
    /// Catches up with changed materials, and names the slots whose look or colour is now another.
    std::vector<std::uint32_t> Refresh();

private:
    static Material Drawn(const MaterialUse& use);
    /// When all the uses of a look have changed alike, and no other look fits them, the look changes with them, so
    /// that switching the shader of a whole group moves no renderer between batches. False if it did not apply.
    bool ChangeAlike(std::span<MaterialUse* const> uses, std::vector<std::uint32_t>& changed);
    /// Whether the look or the colour became another.
    bool Classify(MaterialUse& use);

    std::unordered_multimap<const Material*, MaterialUse> _uses;
    std::vector<std::weak_ptr<Look>> _looks;
    /// `Material::ChangesAnywhere` at the last refresh.
    std::optional<std::uint64_t> _changesSeen;
};

} // namespace Engine::Backend
