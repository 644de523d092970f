#pragma once

#include "engine/render/camera.h"
#include "engine/ui/graphics/image.h"

namespace Engine::Ui {

/// Gives the image on its node, as its texture, a small soft picture of what a camera sees, so that the image shows
/// a blurred view of the world behind the panel, in its colour. The camera that it blurs can change, as the one that
/// shows the world does. It draws that picture only while the image shows.
class BlurredBackground final : public Component {
public:
    struct Setup {
        Ref<Camera> blurSource;
        /// The picture has this many of the camera's pixels to each of its own, on a side.
        int shrink = 24;
    };
    explicit BlurredBackground(Setup setup) : _setup(std::move(setup)) {}

    const Ref<Camera>& BlurSource() const { return _setup.blurSource; }
    void SetBlurSource(Ref<Camera> camera) { _setup.blurSource = std::move(camera); }

private:
    void OnLateFrame() override;
    void OnDisable() override;

    Setup _setup;
    /// Draws the picture, looking as the source does; made again for another source.
    Ref<Camera> _lens;
    Ref<const Camera> _lensOf;
};

} // namespace Engine::Ui
