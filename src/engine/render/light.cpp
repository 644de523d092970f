/*
 * Turns its lighting with the node and hands the result to `Graphics`, replacing what was set
 * there before.
 */
#include "engine/render/light.h"

#include "engine/render/graphics.h"
#include "engine/scene/world.h"

namespace Engine {

Light::Light(Setup setup) : _lighting(setup.lighting) {
    WatchPose();
}

SceneLighting Light::Placed() const {
    SceneLighting placed = _lighting;
    const Quat rotation = GetNode().Rotation();
    // Turns a copy, so rotations never add up in `_lighting`. Only key and fill have their
    // directions turned.
    for (SceneLighting::Light* light : {&placed.key, &placed.fill}) light->from = rotation * light->from;
    return placed;
}

void Light::Apply() const {
    Service<Graphics>().SetLighting(Placed());
}

} // namespace Engine
