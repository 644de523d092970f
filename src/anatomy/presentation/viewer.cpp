/*
 * Works out what the player's camera shows, and places panels and boxes by it. `Covered` projects
 * the docked panels to pixels, `Uncovered` searches for the largest free rectangle,
 * `UncoveredView` turns that into tangents, and `IntoView` fits a box into it. In a headset
 * nothing counts as covered, so the same path works with the whole picture. `WindowDock` hangs a
 * panel on the camera and gives it the layer by which `Covered` recognises it.
 */
#include "anatomy/presentation/viewer.h"

#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/application/application_controller.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;

namespace Viewer {
namespace {

/// Left free at the edges of the view, in shares of its shorter side.
constexpr float IntoViewMargin = 0.04f;

} // namespace

Ref<Camera> PlayerCamera() {
    const auto application = ApplicationController::Instance();
    const auto player = application ? application->MainPlayer() : nullptr;
    return player ? player->PlayerCamera() : nullptr;
}

bool InHeadset() {
    return Service<Xr>().IsActive();
}

void Face(Node& node, const Camera& camera) {
    // The target is the camera's mirror image through the node: with the camera at z 0 and the
    // node at z 2 it is z 4, which leaves the -z side facing the camera.
    if (InHeadset())
        node.LookAt(2.f * node.Position() - camera.GetNode().Position());
    else
        node.SetRotation(camera.GetNode().Rotation());
}

float WindowFit(const Camera& camera) {
    // At least one pixel each way, so that an empty window does not divide by zero.
    const Vec2 pixels = glm::max(Vec2(camera.PixelSize()), Vec2(1));
    // 1200 by 900 gives 1.333 / 1.778 = 0.75. A window wider than 16:9 would give more than 1 and
    // is capped.
    return std::min(1.f, pixels.x / pixels.y / (16.f / 9));
}

std::optional<Rect> OnScreen(const Camera& camera, const Node& node, Rect rect) {
    std::optional<Rect> shown;
    // All four corners are needed, because on a turned panel any of them may be the outermost.
    for (const Vec2 corner : {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
        const Vec3 point = camera.WorldToScreenPoint(node.TransformPoint({corner, 0}));
        // A point at or behind the camera's plane has no usable place in the picture, so one such
        // corner voids the whole rectangle.
        if (point.z <= 0) return std::nullopt;
        shown = shown ? Rect{glm::min(shown->min, Vec2(point)), glm::max(shown->max, Vec2(point))}
                      : Rect{Vec2(point), Vec2(point)};
    }
    return shown;
}

namespace {

/// Where the panel would show, if it is more than a line.
std::optional<Rect> Shown(const Camera& camera, Ui::RectTransform& panel) {
    const auto shown = OnScreen(camera, panel.GetNode(), panel.GetRect());
    return shown && shown->Width() > 0 && shown->Height() > 0 ? shown : std::nullopt;
}

bool Overlap(const Rect& first, const Rect& second) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    // `Uncovered` relies on this: its candidates lie flush against the panels.
    return first.min.x < second.max.x && second.min.x < first.max.x && first.min.y < second.max.y &&
           second.min.y < first.max.y;
}

} // namespace

std::vector<Rect> Covered(const Camera& camera) {
    if (InHeadset()) return {};
    const Rect picture{Vec2(0), glm::max(Vec2(camera.PixelSize()), Vec2(1))};
    std::vector<Rect> panels;
    for (const Ref<Ui::Canvas>& canvas : FindAll<Ui::Canvas>()) {
        const Node& node = canvas->GetNode();
        const bool covers = node.GetLayer() == Layer::Docked || node.GetInParents<WindowCover>();
        const auto rect = covers ? node.Get<Ui::RectTransform>() : nullptr;
        const auto shown = rect ? Shown(camera, *rect) : std::nullopt;
        // Panels wholly outside the picture are dropped and the others cut to it, so every edge
        // handed on lies within the picture.
        if (shown && Overlap(*shown, picture))
            panels.push_back(
                {glm::clamp(shown->min, picture.min, picture.max), glm::clamp(shown->max, picture.min, picture.max)});
    }
    return panels;
}

Rect Uncovered(const Camera& camera) {
    Rect picture{Vec2(0), glm::max(Vec2(camera.PixelSize()), Vec2(1))};
    const std::vector<Rect> panels = Covered(camera);
    // With a picture of 1920 by 1080 and a panel over x 0 to 400 at full height, the best pair of
    // x edges is 400 and 1920, and the result 1520 by 1080.
    std::vector<float> xs{picture.min.x, picture.max.x}, ys{picture.min.y, picture.max.y};
    for (const Rect& panel : panels) {
        xs.insert(xs.end(), {panel.min.x, panel.max.x});
        ys.insert(ys.end(), {panel.min.y, panel.max.y});
    }
    // The edges of the largest such rectangle are among those of the picture and the panels; there are few of them.
    Rect best{picture.min, picture.min};
    for (const float left : xs)
        for (const float right : xs)
            for (const float bottom : ys)
                for (const float top : ys) {
                    const Rect candidate{{left, bottom}, {right, top}};
                    // The cheap tests come before the search through the panels. Among equal areas
                    // the first one found stays.
                    if (right <= left || top <= bottom ||
                        candidate.Width() * candidate.Height() <= best.Width() * best.Height())
                        continue;
                    if (std::ranges::none_of(panels, [&](const Rect& panel) { return Overlap(candidate, panel); }))
                        best = candidate;
                }
    // If the panels leave nothing free, the whole picture is returned, so that callers do not get
    // an empty rectangle to divide by.
    return best.Width() > 0 ? best : picture;
}

Rect UncoveredView(const Camera& camera) {
    const Vec2 pixels = glm::max(Vec2(camera.PixelSize()), Vec2(1));
    const float tangent = std::tan(glm::radians(camera.FieldOfView() / 2));
    const Vec2 edge = Vec2(pixels.x / pixels.y, 1) * tangent;
    const Rect free = Uncovered(camera);
    // Maps pixels to -1 to 1 and then to tangents. At 1600 by 800 and a field of view of 90
    // degrees the edge is (2, 1), so x 1200 becomes 0.5 and then 1.
    return {(2.f * free.min / pixels - 1.f) * edge, (2.f * free.max / pixels - 1.f) * edge};
}

Vec3 IntoView(const Camera& camera, const Bounds& box) {
    const Node& eyes = camera.GetNode();
    const Vec3 right = eyes.Right(), up = eyes.Up(), forward = eyes.Forward();
    const Vec3 half = box.Extents();
    // Half the box's size along the view's own axes; the absolute values make it hold for any turn
    // of the camera.
    const Vec2 across(glm::dot(half, glm::abs(right)), glm::dot(half, glm::abs(up)));
    const float deep = glm::dot(half, glm::abs(forward));
    Rect free = UncoveredView(camera);
    const float margin = IntoViewMargin * std::min(free.Width(), free.Height());
    free = {free.min + margin, free.max - margin};

    // Its front stands nearer than its middle, and off the line of sight it shows further out.
    const Vec2 outmost = glm::max(glm::abs(free.min), glm::abs(free.max));
    // The depth at which the front face, `deep` nearer than the middle, just fits. With `across`
    // 1, `deep` 0.5, and `outmost` and half the free size both 0.5, it is 1.25 / 0.5 = 2.5: the
    // front then stands at 2, where a half width of 1 shows as 0.5.
    const Vec2 needed = (across + outmost * deep) / (free.Size() / 2.f);
    const Vec3 offset = box.Center() - eyes.Position();
    const float ahead = glm::dot(offset, forward);
    // A box ahead of the camera is never drawn nearer, only pushed away if it is too large to fit.
    const float depth = std::max({ahead, needed.x, needed.y});
    // A box beside or behind the camera has no direction that could be kept, so it goes to the
    // middle of the free part.
    const Vec2 seen = ahead > 0 ? Vec2(glm::dot(offset, right), glm::dot(offset, up)) / ahead : free.Center();
    // Capped at half the free size, so that rounding cannot put the lower bound of the clamp above
    // the upper one.
    const Vec2 room = glm::min((across + outmost * deep) / depth, free.Size() / 2.f);
    const Vec2 aside = glm::clamp(seen, free.min + room, free.max - room) * depth;
    return eyes.Position() + forward * depth + right * aside.x + up * aside.y - box.Center();
}

void PlaceClearOf(Node& node, const Camera& camera, std::span<const Vec3> offsets, Ui::RectTransform& outline,
                  std::span<const Ref<Ui::RectTransform>> others) {
    const Node& eyes = camera.GetNode();
    for (const Vec3 offset : offsets) {
        // The node is really moved for each trial, because `outline` is projected from where it
        // stands. That is also why it ends at the last offset when none will do.
        node.SetPosition(eyes.Position() + eyes.TransformDirection(offset));
        Face(node, camera);
        const auto mine = Shown(camera, outline);
        // An outline that cannot be projected counts as hiding nothing, and its offset is
        // accepted.
        if (!mine || std::ranges::none_of(others, [&](const Ref<Ui::RectTransform>& other) {
                const auto theirs =
                    other && other->GetNode().IsActiveInHierarchy() ? Shown(camera, *other) : std::nullopt;
                return theirs && Overlap(*mine, *theirs);
            }))
            return;
    }
}

bool WindowDock::Dock() {
    _camera = InHeadset() ? nullptr : PlayerCamera();
    if (!_camera) return false;
    // Read only when the node does not hang on this camera yet. Afterwards its scale already
    // contains the fit, and reading it again would shrink it twice: 0.75 would become 0.5625.
    if (!GetNode().Parent() || GetNode().Parent() != Ref(_camera->GetNode())) _scale = GetNode().LocalScale();
    // Before `Place()`, which reads both the camera and the fit.
    _fit = WindowFit(*_camera);
    _place = Place();
    GetNode().SetParent(_camera->GetNode(), Keep::LocalPose);
    GetNode().SetLocalPosition(_place).SetLocalEulerAngles({}).SetLocalScale(_scale * _fit);
    // Readable wherever the user flies, even inside the body at ant mode's scale.
    GetNode().SetLayerRecursively(Layer::Docked);
    return true;
}

void WindowDock::OnLateFrame() {
    // A node that has since been given another parent is left alone.
    if (!_camera || GetNode().Parent() != Ref(_camera->GetNode())) return;
    // By the difference, so that a panel which the user has moved stays moved.
    if (const float fit = WindowFit(*_camera); fit != _fit) GetNode().SetLocalScale(_scale * (_fit = fit));
    const Vec3 place = Place();
    // If the place goes from x 0.5 to 0.4 and the user has moved the panel to 0.7, it goes to 0.6.
    if (place != _place) GetNode().SetLocalPosition(GetNode().LocalPosition() + place - std::exchange(_place, place));
}

Vec3 WindowDock::Place() const {
    const Vec2 pixels = glm::max(_camera->PixelSize(), 1);
    const float halfHeight = std::tan(glm::radians(_camera->FieldOfView() / 2));
    // Worked out at a depth of 1 and then multiplied as a whole, so that a smaller distance moves
    // the node along the same line of sight and it keeps its place in the picture.
    return Vec3(_setup.anchor * Vec2(pixels.x / pixels.y, 1) * halfHeight + _setup.offset * _fit, 1) * _setup.distance;
}

} // namespace Viewer
