#pragma once

#include "engine/core/time.h"
#include "engine/render/geometry_renderer.h"

namespace Engine {

/// A burst of sparks from its node. They fly on in the world, slow down, sink and fade.
class ParticleEffect final : public GeometryRenderer {
public:
    struct Setup {
        int count = 60;
        Seconds lifetime{0.9f};
        float speed = 1.2f, radius = 0.015f, gravity = 1;
        Color startColor{1, 0.95f, 0.6f}, endColor{1, 0.4f, 0.15f, 0};
    };
    explicit ParticleEffect(Setup setup);

    /// Adds a burst to whatever is still flying.
    void Play();
    bool IsPlaying() const { return !_particles.empty(); }

private:
    struct Particle {
        Vec3 position, velocity;
        float age = 0; ///< From 0 to 1.
    };

    void OnLateFrame() override;

    Setup _setup;
    std::vector<Particle> _particles;
};

} // namespace Engine
