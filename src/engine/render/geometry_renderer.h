#pragma once

#include "engine/render/renderer.h"

#include <vector>

namespace Engine {

/// A run of a `GeometryRenderer`'s indices: one draw call.
struct DrawRange {
    std::uint32_t first = 0, count = 0;
    std::shared_ptr<Material> material; ///< The renderer's if empty.
    std::shared_ptr<Texture> texture;   ///< "_MainTex", if set.
    PropertyBlock properties;           ///< These hold over the renderer's and the material's.
};

/// Draws geometry that is made in code and changes often, such as a canvas or a text: one mesh, with its custom vertex
/// values, in ranges that are drawn in their order. It takes its place among other renderers as a whole, by the queue
/// of its first range, its sorting order and its distance. It is never batched.
class GeometryRenderer : public Renderer {
public:
    explicit GeometryRenderer(std::shared_ptr<Material> material = {});

    /// With no ranges, all of it is drawn with the renderer's material. Throws for a range beyond the indices.
    void SetGeometry(MeshData geometry, std::vector<DrawRange> ranges = {});
    const std::vector<DrawRange>& Ranges() const { return _ranges; }
    /// One for each range, the renderer's where the range has none.
    std::vector<std::shared_ptr<Material>> Materials() const;

    /// An overlay's world is the screen, in pixels from the bottom left. It is drawn last and without a depth test, in
    /// the views that have overlays.
    bool IsOverlay() const { return _overlay; }
    void SetOverlay(bool overlay) { _overlay = overlay; }

    /// For flat geometry, such as one side of a sign that has another on its back: a view from behind its first
    /// triangle's plane does not draw it, and spends no call on it.
    bool IsOneSided() const { return _oneSided; }
    void SetOneSided(bool oneSided) { _oneSided = oneSided; }

private:
    void OnEnable() final;
    void OnDisable() final;

    std::vector<DrawRange> _ranges;
    bool _overlay = false;
    bool _oneSided = false;
};

} // namespace Engine
