#pragma once

#include "engine/render/geometry_renderer.h"
#include "engine/ui/graphics/graphic.h"

#include <span>

namespace Engine::Ui {

/// The vertices of one canvas, four for each quad, as assets/shaders/canvas.glsl reads them. Owned by the `Canvas`.
class CanvasMesh {
public:
    /// How a graphic's quads get onto the canvas.
    struct Placing {
        Mat4 toCanvas;
        std::optional<Rect> clip;
        Color tint;
    };

    CanvasMesh(Node& node, bool overlay, bool alwaysOnTop, int sortingOrder);

    void Clear();
    /// Makes room for quads that are drawn over all before, and returns the number of the first.
    std::size_t Append(std::size_t count, const std::shared_ptr<Texture>& texture);
    void Write(std::size_t first, std::span<const Quad> quads, const Placing& placing);
    /// Hands what has been written to the renderer.
    void Submit();
    void SetVisible(bool visible);

private:
    Ref<GeometryRenderer> _renderer;
    MeshData _data;
    std::vector<DrawRange> _ranges;
};

} // namespace Engine::Ui
