#pragma once

#include "vr_input/fade/fader.h"

namespace Engine {
class Material;
}

namespace Utilities::CameraFade {

/// Darkens the picture of the camera on its node with a screen effect that has a "_FadeAmount".
class PostProcessMaterialFaderBehaviour final : public FaderBehaviour {
public:
    struct Setup {
        std::shared_ptr<Engine::Material> postProcessMaterial; ///< Without one it disables itself.
    };
    explicit PostProcessMaterialFaderBehaviour(Setup setup) : _material(std::move(setup.postProcessMaterial)) {}

    float FadeAmount() const override;
    void SetFadeAmount(float value) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Engine::Material> _material;
};

} // namespace Utilities::CameraFade
