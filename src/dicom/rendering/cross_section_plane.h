#pragma once

#include "engine/scene/node.h"

namespace VolumeRendering {

class VolumeRenderedObject;

/// While it is active, cuts away what lies of its target on the +z side of its node.
class CrossSectionPlane final : public Engine::Component {
public:
    void SetTargetObject(Engine::Ref<VolumeRenderedObject> target) { _targetObject = std::move(target); }

private:
    // Late, so that the cut keeps up with a hand that carries the plane or the volume.
    void OnLateFrame() override;
    void OnDisable() override;

    Engine::Ref<VolumeRenderedObject> _targetObject;
};

} // namespace VolumeRendering
