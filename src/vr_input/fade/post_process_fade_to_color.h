#pragma once

#include "engine/scene/node.h"

#include <array>

namespace Engine {
class Material;
}

/// A self-contained fader for the camera on its node, with numbered inputs of which the darkest wins.
class PostProcessFadeToColor final : public Engine::Component {
public:
    static constexpr std::uint8_t MaxFaderId = 16;

    struct Setup {
        std::shared_ptr<Engine::Material> postProcessMaterial; ///< A fade to black if empty.
    };
    explicit PostProcessFadeToColor(Setup setup);
    PostProcessFadeToColor() : PostProcessFadeToColor(Setup{}) {}

    float FadeAmount() const { return std::ranges::max(_registeredFaders); }
    /// Throws `std::out_of_range` unless `id` is below `MaxFaderId`.
    void SetFadeAmount(std::uint8_t id, float amount);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Engine::Material> _material;
    std::array<float, MaxFaderId> _registeredFaders{};
};
