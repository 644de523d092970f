/*
 * Keeps a renderer known in two places: a slot in the registry, marked on each change, and the
 * mesh's list of renderers, through which `Mesh::SetData` reaches `Changed`.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/backend/renderer_registry.h"
#include "engine/scene/world.h"

namespace Engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _registry(Service<Backend::RendererRegistry>()), _slot(_registry->Add(*this)) {
    WatchPose();
    SetMesh(std::move(mesh));
    SetMaterial(std::move(material));
}

MeshRenderer::~MeshRenderer() {
    // Leaves the mesh's list, which holds plain pointers, while the slot that `Changed` marks
    // still exists.
    SetMesh(nullptr);
    if (_registry) _registry->Remove(_slot);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    if (mesh == _mesh) return;
    if (_mesh) std::erase(_mesh->_renderers, this);
    _mesh = std::move(mesh);
    if (_mesh) _mesh->_renderers.push_back(this);
    Changed();
}

Mat4 MeshRenderer::Prepare() {
    return GetNode().LocalToWorld();
}

void MeshRenderer::Changed() {
    if (auto* registry = _registry.Get()) registry->MarkChanged(_slot);
}

} // namespace Engine
