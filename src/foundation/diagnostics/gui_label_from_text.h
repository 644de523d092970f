#pragma once

#include "engine/render/texture.h"
#include "engine/scene/node.h"

/// Shows a text file over the screen, such as a list of keys.
class GUILabelFromText final : public Engine::Component {
public:
    struct Setup {
        Engine::Path textFile;
        std::shared_ptr<Engine::Texture> textBackground; ///< Without one, a dark plate.
        Engine::Vec2 position;                           ///< From the top left, on a screen 720 high.
    };
    explicit GUILabelFromText(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;

    Setup _setup;
};
