#pragma once

#include "engine/render/scene_lighting.h"
#include "engine/scene/component.h"

namespace Engine {

/// The scene's lights, carried by a node: they stand around it as `lighting` has them around someone who looks along
/// +z, and turn as the node turns. The last one switched on or turned lights the scene.
class Light final : public Component {
public:
    struct Setup {
        SceneLighting lighting;
    };
    explicit Light(Setup setup = {});

    /// What the scene is lit with now that the node faces as it does.
    SceneLighting Placed() const;

private:
    void OnEnable() override { Apply(); }
    void OnPoseChanged() override { Apply(); }
    void Apply() const;

    SceneLighting _lighting;
};

} // namespace Engine
