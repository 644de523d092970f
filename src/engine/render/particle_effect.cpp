/*
 * Moves sparks in world space and rebuilds them as one mesh in each late frame. `Play` only adds
 * particles; `OnLateFrame` moves, ages and erases them before building quads. The frame in which
 * the last one dies still submits an empty mesh, which clears the picture, and later frames return
 * early.
 */
#include "engine/render/particle_effect.h"

#include "engine/scene/world.h"

namespace Engine {

ParticleEffect::ParticleEffect(Setup setup) : GeometryRenderer(Material::Create("Particle")), _setup(setup) {}

void ParticleEffect::Play() {
    for (int i = 0; i < _setup.count; ++i) {
        const float height = RandomRange(-1, 1);
        // An even spread of heights, with the matching circle radius, gives directions spread
        // evenly over the sphere.
        const Vec3 direction = Euler(0, RandomRange(0, 360), 0) * Vec3(0, height, std::sqrt(1 - height * height));
        _particles.push_back({GetNode().Position(), direction * _setup.speed * RandomRange(0.3f, 1)});
    }
}

void ParticleEffect::OnLateFrame() {
    if (_particles.empty()) return;
    constexpr float Drag = 2;
    const float step = Time::Delta();
    for (Particle& particle : _particles) {
        // Exponential drag slows sparks equally whether a span is taken in one step or several.
        particle.velocity = particle.velocity * std::exp(-Drag * step) + Direction::Down * (_setup.gravity * step);
        particle.position += particle.velocity * step;
        particle.age += step / _setup.lifetime.count();
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= 1; });

    MeshData sparks;
    for (const Particle& particle : _particles) {
        const auto first = std::uint32_t(sparks.positions.size());
        for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
            // The four vertices share the spark's centre; their corner offsets and radius travel
            // in `custom[0]`.
            sparks.positions.push_back(GetNode().InverseTransformPoint(particle.position));
            sparks.colors.push_back(Color32::From(Lerp(_setup.startColor, _setup.endColor, particle.age)));
            sparks.custom[0].emplace_back(corner, _setup.radius, 0);
        }
        for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) sparks.indices.push_back(first + corner);
    }
    SetGeometry(std::move(sparks));
}

} // namespace Engine
