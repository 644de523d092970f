#pragma once

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Engine::Ui {
class Image;
}

namespace Screen::UI {

/// The radial waiting image: while it runs, its image fills clockwise and empties the other way, pulses a little and
/// turns with its node; while it does not, the image is off.
class LoadingSpriteAnimation final : public Engine::Component {
public:
    struct Setup {
        /// The node's own, if empty.
        Engine::Ref<Engine::Ui::Image> image;
        /// Fills and pulses a second at 1, and turns once a second.
        float speed = 1;
    };
    LoadingSpriteAnimation() : LoadingSpriteAnimation(Setup{}) {}
    explicit LoadingSpriteAnimation(Setup setup) : _setup(std::move(setup)) {}

    void StartAnimation();
    void StopAnimation();
    bool IsRunning() const { return _imageSequence.IsPlaying(); }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { StopAnimation(); }
    Engine::Seconds StepTime() const;

    Setup _setup;
    Engine::Tween _imageSequence, _scaleSequence;
};

} // namespace Screen::UI
