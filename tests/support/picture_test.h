#pragma once

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "support/world_test.h"

namespace Testing {

/// What the main camera sees. `Engine::WritePng` saves it, to be looked at.
inline Engine::Image Picture(int width = 64, int height = 64) {
    return Engine::Service<Engine::Graphics>().Capture(*Engine::Camera::Main(), {width, height});
}

/// The pixel that a point of the world falls on, in a picture from the main camera.
inline Engine::Color32 PixelAt(const Engine::Image& picture, Engine::Vec3 point) {
    const Engine::View view = Engine::Camera::Main()->ViewFor({picture.width, picture.height});
    const Engine::Vec4 clip =
        view.projection * Engine::Vec4(glm::inverse(view.eye.rotation) * (point - view.eye.position), 1);
    const Engine::Vec2 pixel = (Engine::Vec2(clip) / clip.w + 1.f) / 2.f * Engine::Vec2(view.size);
    return picture.At(int(pixel.x), int(pixel.y));
}

/// Matches a pixel by its red, green and blue: `EXPECT_THAT(picture.At(3, 4), LooksLike(Colors::Red))`.
MATCHER_P2(LooksLikeWithin, expected, tolerance, "") {
    const Engine::Vec3 difference = glm::abs(Engine::Vec3((arg.ToColor() - expected).ToVec4()));
    return std::max({difference.r, difference.g, difference.b}) <= tolerance;
}
inline auto LooksLike(Engine::Color expected, float tolerance = 0.02f) {
    return LooksLikeWithin(expected, tolerance);
}

/// A world with a main camera at the origin, which looks along +z through 90 degrees at a black background.
class PictureTest : public WorldTest {
protected:
    Engine::Graphics& graphics = Engine::Service<Engine::Graphics>();
    Engine::Camera& camera =
        Engine::NewNode("Camera").Add<Engine::Camera>({.fieldOfView = 90, .background = Engine::Colors::Black});
};

} // namespace Testing

namespace Engine {
inline void PrintTo(Color32 color, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.r, color.g, color.b, color.a);
}
} // namespace Engine
