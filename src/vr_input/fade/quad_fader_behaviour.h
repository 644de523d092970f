#pragma once

#include "vr_input/fade/fader.h"

namespace Engine {
class MeshRenderer;
}

namespace Utilities::CameraFade {

/// Covers the view with a sheet that is drawn after everything else. Lives on a node under the camera.
class QuadFaderBehaviour final : public FaderBehaviour {
public:
    struct Setup {
        Engine::Color fadeColor{0.01f, 0.01f, 0.01f};
        int renderQueue = 5000;
        float initialFadeLevel = 0;
        std::string shader = "Unlit/Overlay";
    };
    explicit QuadFaderBehaviour(Setup setup) : _setup(std::move(setup)), _currentAlpha(_setup.initialFadeLevel) {}
    QuadFaderBehaviour() : QuadFaderBehaviour(Setup{}) {}

    float FadeAmount() const override { return _currentAlpha; }
    void SetFadeAmount(float value) override { SetFadeLevel(value); }
    void SetFadeLevel(float level);
    /// A second amount, independent of the first. The greater of the two shows.
    void SetUIFade(float level);
    bool IsFading() const { return Alpha() > 0; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    float Alpha() const { return std::max(_currentAlpha, _uiFadeAlpha); }
    void Apply() const;

    Setup _setup;
    float _currentAlpha, _uiFadeAlpha = 0;
    Engine::Ref<Engine::MeshRenderer> _renderer;
};

} // namespace Utilities::CameraFade
