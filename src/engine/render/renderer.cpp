/*
 * Holds what a renderer draws with and calls Changed when that is replaced. The material stays
 * shared until OwnMaterial puts a clone in its place.
 */
#include "engine/render/renderer.h"

#include "engine/scene/node.h"

namespace Engine {

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    if (!_material) throw std::logic_error("The renderer on \"" + GetNode().Name() + "\" has no material");
    if (!_ownsMaterial) {
        auto copy = _material->Clone();
        copy->SetName(_material->Name() + " (Instance)"); // How a rig finds the copies of its source materials.
        SetMaterial(std::move(copy));
        // Must follow SetMaterial, which clears the flag; otherwise the next call would clone the
        // clone.
        _ownsMaterial = true;
    }
    return _material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    _ownsMaterial = false;
    // The flag is already cleared, so a copy that is handed back counts as shared.
    if (material == _material) return;
    _material = std::move(material);
    Changed();
}

void Renderer::SetProperties(PropertyBlock properties) {
    _properties = std::move(properties);
    Changed();
}

void Renderer::SetSortingOrder(int order) {
    if (std::exchange(_sortingOrder, order) != order) Changed();
}

Bounds Renderer::WorldBounds() const {
    return (_mesh ? _mesh->Bounds() : Bounds{}).Transformed(GetNode().LocalToWorld());
}

} // namespace Engine
