#pragma once

#include "engine/core/math.h"

namespace Engine {

/// The light on everything that is lit. The defaults are a studio for someone who looks along +z.
struct SceneLighting {
    struct Light {
        Vec3 from; ///< The direction in which the light lies.
        Color color;
        float intensity = 1;
    };

    Light key{{-0.45f, 0.7f, -0.55f}, {1, 0.975f, 0.94f}, 0.86f};
    Light fill{{0.7f, 0.35f, 0.62f}, {0.92f, 0.95f, 1}, 0.4f};
    Color skyAmbient{0.43f, 0.44f, 0.47f}, groundAmbient{0.28f, 0.25f, 0.24f};
    Color eyeLight{0.52f, 0.51f, 0.5f}; ///< From the viewer, so that no side is left dark.
    Color rim{0.37f, 0.4f, 0.46f};
};

} // namespace Engine
