#pragma once

#include "engine/scene/node.h"

/// One picture of a texture atlas, in fractions of the whole.
struct ImageTile {
    Engine::Vec2 tiling{1};
    Engine::Vec2 coordinates{0, 1};
};

namespace Utils {

/// Shows one of two tiles of an atlas on its node's renderer, without a material of its own.
class TextureOffset final : public Engine::Component {
public:
    struct Setup {
        std::optional<ImageTile> iconA, iconB;
    };
    explicit TextureOffset(Setup setup) : _setup(setup), _currentImage(setup.iconA) {}

    /// False shows the first, and true the second. A missing tile changes nothing.
    void ChangeTexture(bool value);
    void SetColor(Engine::Color color);
    void SetTextureOffset();

private:
    void OnCreate() override { SetTextureOffset(); }

    Setup _setup;
    std::optional<ImageTile> _currentImage;
    std::optional<Engine::Color> _color;
};

} // namespace Utils
