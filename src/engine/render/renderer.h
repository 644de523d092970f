#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace Engine {

/// A component that draws a mesh while it is active and enabled.
class Renderer : public Component {
public:
    /// What it draws with, which others may share. That is its own copy, once it has asked for one.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    /// A copy for this renderer alone, made on first use and named after its source with " (Instance)" added. Throws
    /// if it has no material.
    const std::shared_ptr<Material>& OwnMaterial();
    /// Drops the own copy.
    void SetMaterial(std::shared_ptr<Material> material);

    /// Values that hold over the material's, for this renderer alone.
    const PropertyBlock& Properties() const { return _properties; }
    void SetProperties(PropertyBlock properties);

    /// Within a queue, a higher order is drawn later, whatever the distance.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    /// The box around it in the world, also while it is not shown.
    virtual Bounds WorldBounds() const;

protected:
    /// Something that bears on the picture has changed.
    virtual void Changed() {}

    std::shared_ptr<Mesh> _mesh;

private:
    std::shared_ptr<Material> _material;
    PropertyBlock _properties;
    int _sortingOrder = 0;
    bool _ownsMaterial = false;
};

} // namespace Engine
