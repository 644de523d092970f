/*
 * Holds one mesh of its own and the ranges it is drawn in, replaced together by `SetGeometry`.
 * Enabling and disabling enter the renderer in the registry or take it out.
 */
#include "engine/render/geometry_renderer.h"

#include "engine/render/backend/renderer_registry.h"
#include "engine/scene/world.h"

namespace Engine {

GeometryRenderer::GeometryRenderer(std::shared_ptr<Material> material) {
    _mesh = std::make_shared<Mesh>();
    SetMaterial(std::move(material));
}

void GeometryRenderer::SetGeometry(MeshData geometry, std::vector<DrawRange> ranges) {
    // Even empty geometry gets a range, of count 0, so `_ranges` is empty only until the first
    // successful call.
    if (ranges.empty()) ranges.push_back({.count = std::uint32_t(geometry.indices.size())});
    for (DrawRange& range : ranges) {
        // Widened before adding, as a 32-bit sum could wrap round and pass. All ranges are checked
        // before the mesh is touched, so a throw leaves the old geometry and ranges in place.
        if (std::size_t(range.first) + range.count > geometry.indices.size())
            throw std::invalid_argument("A draw range reaches beyond the indices");
        if (range.texture) range.properties.SetTexture(PropertyId::MainTexture(), range.texture);
    }
    _mesh->SetData(std::move(geometry));
    _ranges = std::move(ranges);
}

std::vector<std::shared_ptr<Material>> GeometryRenderer::Materials() const {
    if (_ranges.empty())
        return SharedMaterial() ? std::vector{SharedMaterial()} : std::vector<std::shared_ptr<Material>>{};
    std::vector<std::shared_ptr<Material>> materials;
    // Entries line up with `Ranges()`, so one is null where neither the range nor the renderer has
    // a material.
    for (const DrawRange& range : _ranges) materials.push_back(range.material ? range.material : SharedMaterial());
    return materials;
}

void GeometryRenderer::OnEnable() {
    Service<Backend::RendererRegistry>().Show(*this);
}

void GeometryRenderer::OnDisable() {
    Service<Backend::RendererRegistry>().Hide(*this);
}

} // namespace Engine
