#pragma once

#include "engine/render/mesh_renderer.h"

namespace Engine {

/// A picture on a quad in its node's xy plane, unlit and seen from both sides. It reads the right way round for someone
/// who looks along +z.
class SpriteRenderer final : public MeshRenderer {
public:
    struct Setup {
        std::shared_ptr<Texture> texture;
        Vec2 size{1};
        Color color = Colors::White;
        Rect region{{0, 0}, {1, 1}}; ///< Of the texture.
    };
    explicit SpriteRenderer(Setup setup);

    void SetTexture(std::shared_ptr<Texture> texture, Rect region = {{0, 0}, {1, 1}});
    Color GetColor() const { return SharedMaterial()->Color(); }
    void SetColor(Color color) { OwnMaterial()->SetColor(color); }
};

} // namespace Engine
