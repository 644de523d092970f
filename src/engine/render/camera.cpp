/*
 * Keeps a camera's lens settings and turns them into the maths of a picture: field of view,
 * projection, and the way between pixels and the world. Field of view, picture size and lens shift
 * feed both the projection of `ViewFor` and the pixel conversions, so a change to one side must be
 * matched in the other. Enabling and disabling only enter the camera in the registry or take it
 * out; drawing goes through `Graphics`.
 */
#include "engine/render/camera.h"

#include "engine/render/backend/renderer_registry.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

namespace Engine {

Ref<Camera> Camera::Main() {
    // Searched from the back, so of several main cameras the last in the list wins; one with a
    // target is passed over.
    const auto& cameras = Service<Backend::RendererRegistry>().Cameras();
    const auto main = std::find_if(cameras.rbegin(), cameras.rend(),
                                   [](const Camera* camera) { return camera->IsMain() && !camera->Target(); });
    return main != cameras.rend() ? *main : nullptr;
}

void Camera::OnEnable() {
    Service<Backend::RendererRegistry>().Show(*this);
}

void Camera::OnDisable() {
    Service<Backend::RendererRegistry>().Hide(*this);
}

void Camera::AddScreenEffect(std::shared_ptr<Material> material) {
    // Removing first keeps each material in the list once, and adding it again moves it to the
    // end.
    RemoveScreenEffect(material);
    if (material) _screenEffects.push_back(std::move(material));
}

void Camera::RemoveScreenEffect(const std::shared_ptr<Material>& material) {
    std::erase(_screenEffects, material);
}

glm::ivec2 Camera::PixelSize() const {
    return Target() ? glm::ivec2(Target()->Width(), Target()->Height()) : Service<Graphics>().ScreenSize();
}

float Camera::FieldOfView() const {
    return FieldOfViewFor(PixelSize());
}

float Camera::FieldOfViewFor(glm::ivec2 size) const {
    if (!_focalLength || *_focalLength <= 0) return _setup.fieldOfView;
    // The sensor turns with the picture: a 50 mm lens sees 2 * atan(12 / 50), about 27 degrees, of
    // 1920 by 1080, but 2 * atan(18 / 50), about 40, of 1080 by 1920.
    const float sensorHeight = size.y >= size.x ? 36.f : 24.f;
    return glm::degrees(2 * std::atan(sensorHeight / 2 / *_focalLength));
}

float Camera::PixelsPerTangent() const {
    // Pixels for a slope of 1 off the axis: 1080 rows at 90 degrees give 540 / tan(45) = 540. It
    // serves x as well, since pixels are square.
    return PixelSize().y / 2.f / std::tan(glm::radians(FieldOfView()) / 2);
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    const Vec2 size(PixelSize());
    const Vec2 tangents = (point - size / 2.f + _lensShift * size) / PixelsPerTangent();
    return {GetNode().Position(), GetNode().Rotation() * glm::normalize(Vec3(tangents, 1))};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Vec2 size(PixelSize());
    const Vec3 local = GetNode().InverseTransformDirection(point - GetNode().Position());
    // A point level with the camera has no projection and lands on the axis instead of dividing by
    // zero. One behind still gets pixels, mirrored, so callers must look at the sign of z.
    const Vec2 tangents = local.z != 0 ? Vec2(local) / local.z : Vec2(0);
    return {tangents * PixelsPerTangent() + size / 2.f - _lensShift * size, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    const Ray ray = ScreenPointToRay(point);
    // z is depth along the node's forward, not length along the ray. A ray 60 degrees off has a
    // dot product of 0.5, so depth 2 lies 4 along it.
    return ray.At(point.z / glm::dot(ray.direction, GetNode().Forward()));
}

View Camera::ViewFor(glm::ivec2 size) const {
    // A side of 0 would make the aspect zero or divide by it.
    size = glm::max(size, 1);
    const float aspect = float(size.x) / size.y;
    Mat4 projection = Perspective(FieldOfViewFor(size), aspect, NearClip(), FarClip());
    if (_lensShift != Vec2(0)) {
        const Vec2 half = Vec2(aspect, 1) * std::tan(glm::radians(FieldOfViewFor(size)) / 2);
        // `half` is half the picture in tangents, so a shift of 0.5 moves the centre by one
        // `half`, the same offset that `ScreenPointToRay` adds in pixels.
        const Vec2 centre = _lensShift * half * 2.f;
        projection = OffCentrePerspective({centre - half, centre + half}, NearClip(), FarClip());
    }
    return {.eye = GetNode().GetPose(), .projection = projection, .size = size, .overlays = IsMain() && !Target()};
}

void Camera::Render() const {
    Service<Graphics>().DrawToTarget(*this);
}

} // namespace Engine
