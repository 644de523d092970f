#include "anatomy/presentation/viewer.h"

#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "foundation/application/application_controller.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;

namespace Viewer {

Ref<Camera> PlayerCamera() {
    const auto application = ApplicationController::Instance();
    const auto player = application ? application->MainPlayer() : nullptr;
    return player ? player->PlayerCamera() : nullptr;
}

bool InHeadset() {
    return Service<Xr>().IsActive();
}

void Face(Node& node, const Camera& camera) {
    if (InHeadset())
        node.LookAt(2.f * node.Position() - camera.GetNode().Position());
    else
        node.SetRotation(camera.GetNode().Rotation());
}

float WindowFit(const Camera& camera) {
    const Vec2 pixels = glm::max(Vec2(camera.PixelSize()), Vec2(1));
    return std::min(1.f, pixels.x / pixels.y / (16.f / 9));
}

std::optional<Rect> OnScreen(const Camera& camera, const Node& node, Rect rect) {
    std::optional<Rect> shown;
    for (const Vec2 corner : {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
        const Vec3 point = camera.WorldToScreenPoint(node.TransformPoint({corner, 0}));
        if (point.z <= 0) return std::nullopt;
        shown = shown ? Rect{glm::min(shown->min, Vec2(point)), glm::max(shown->max, Vec2(point))}
                      : Rect{Vec2(point), Vec2(point)};
    }
    return shown;
}

bool WindowDock::Dock() {
    _camera = InHeadset() ? nullptr : PlayerCamera();
    if (!_camera) return false;
    if (!GetNode().Parent() || GetNode().Parent() != Ref(_camera->GetNode())) _scale = GetNode().LocalScale();
    _fit = WindowFit(*_camera);
    _place = Place();
    GetNode().SetParent(_camera->GetNode(), Keep::LocalPose);
    GetNode().SetLocalPosition(_place).SetLocalEulerAngles({}).SetLocalScale(_scale * _fit);
    // Readable wherever the user flies, even inside the body at ant mode's scale.
    GetNode().SetLayerRecursively(Layer::Docked);
    return true;
}

void WindowDock::OnLateFrame() {
    if (!_camera || GetNode().Parent() != Ref(_camera->GetNode())) return;
    // By the difference, so that a panel which the user has moved stays moved.
    if (const float fit = WindowFit(*_camera); fit != _fit) GetNode().SetLocalScale(_scale * (_fit = fit));
    const Vec3 place = Place();
    if (place != _place) GetNode().SetLocalPosition(GetNode().LocalPosition() + place - std::exchange(_place, place));
}

Vec3 WindowDock::Place() const {
    const Vec2 pixels = glm::max(_camera->PixelSize(), 1);
    const float halfHeight = std::tan(glm::radians(_camera->FieldOfView() / 2));
    return Vec3(_setup.anchor * Vec2(pixels.x / pixels.y, 1) * halfHeight + _setup.offset * _fit, 1) * _setup.distance;
}

} // namespace Viewer
