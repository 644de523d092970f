#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

/// Gives a whole model one material: that of its node and of every active node below.
class AddMaterial final : public Engine::Component {
public:
    explicit AddMaterial(std::shared_ptr<Engine::Material> childMaterial) : _childMaterial(std::move(childMaterial)) {}

    void AddMaterials() const {
        for (const auto& renderer : GetNode().GetAllInChildren<Engine::MeshRenderer>())
            renderer->SetMaterial(_childMaterial);
    }

private:
    std::shared_ptr<Engine::Material> _childMaterial;
};
