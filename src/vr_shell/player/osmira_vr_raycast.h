#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/pointer/vr_raycast.h"

namespace Engine {
class Texture;
}

/// Turns a hit on a bone into a hit on the painted region under the ray, while such regions are shown. It lives beside
/// the pointer that it serves.
class OsmiraVrRaycast final : public VrRaycastPartial {
public:
    explicit OsmiraVrRaycast(VrRaycast& pointer) : _vrRaycast(pointer) {}

    Engine::Observable<Engine::Ref<Views::IGazeable>> GetSourceGazeableProperty() override;
    /// The texel on the border for a coordinate on or beyond it; wrapped round, it would name another region.
    static glm::u8vec4 TexelAt(const Engine::Texture& texture, Engine::Vec2 uv);

private:
    static Engine::Ref<Views::IGazeable> Resolve(const Engine::Ref<Views::IGazeable>& object,
                                                 const Engine::RaycastHit& hit);

    Engine::Ref<VrRaycast> _vrRaycast;
};
