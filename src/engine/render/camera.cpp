#include "engine/render/camera.h"

#include "engine/render/backend/renderer_registry.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

namespace Engine {

Ref<Camera> Camera::Main() {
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
    RemoveScreenEffect(material);
    if (material) _screenEffects.push_back(std::move(material));
}

void Camera::RemoveScreenEffect(const std::shared_ptr<Material>& material) {
    std::erase(_screenEffects, material);
}

glm::ivec2 Camera::PixelSize() const {
    return Target() ? glm::ivec2(Target()->Width(), Target()->Height()) : Service<Graphics>().ScreenSize();
}

float Camera::PixelsPerTangent() const {
    return PixelSize().y / 2.f / std::tan(glm::radians(FieldOfView()) / 2);
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    const Vec2 tangents = (point - Vec2(PixelSize()) / 2.f) / PixelsPerTangent();
    return {GetNode().Position(), GetNode().Rotation() * glm::normalize(Vec3(tangents, 1))};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Vec3 local = GetNode().InverseTransformDirection(point - GetNode().Position());
    const Vec2 tangents = local.z != 0 ? Vec2(local) / local.z : Vec2(0);
    return {tangents * PixelsPerTangent() + Vec2(PixelSize()) / 2.f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    const Ray ray = ScreenPointToRay(point);
    return ray.At(point.z / glm::dot(ray.direction, GetNode().Forward()));
}

View Camera::ViewFor(glm::ivec2 size) const {
    size = glm::max(size, 1);
    return {.eye = GetNode().GetPose(),
            .projection = Perspective(FieldOfView(), float(size.x) / size.y, NearClip(), FarClip()),
            .size = size,
            .overlays = IsMain() && !Target()};
}

void Camera::Render() const {
    Service<Graphics>().DrawToTarget(*this);
}

} // namespace Engine
