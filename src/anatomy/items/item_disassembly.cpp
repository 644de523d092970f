// How an item view unfolds into its parts and folds again.

#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "anatomy/disassembly/disassemble_sphere_pool_handler.h"
#include "anatomy/disassembly/disassembly_presenter.h"
#include "anatomy/disassembly/spread_layout.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/application/application_controller.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace VR::Views {
namespace {

constexpr Seconds DisassemblyTime = 0.5s;
/// How much further from the item's centre its parts go, before they move apart as far as it takes to overlap nowhere.
constexpr float Spread = 1.75f;
/// Left between two parts, and around all of them within the view, in shares of the unfolded width.
constexpr float PartGap = 0.02f, ViewMargin = 1.15f;

using Item = Ref<InteractiveAnatomyItemInstance>;

/// Where the parts' nodes go, in the world, so that none hides another from the eyes.
struct Unfolding {
    std::vector<Vec3> places;
    Vec2 halfExtent{0}; ///< Of all of them, across and up the view.
};

Unfolding Unfold(const std::vector<Item>& parts, const Camera* camera) {
    const Quat view = camera ? camera->GetNode().Rotation() : Quat();
    const Vec3 right = view * Direction::Right, up = view * Direction::Up, forward = view * Direction::Forward;
    std::vector<::Views::SpreadLayout::Part> seen;
    std::vector<Vec3> centres;
    Vec3 middle(0);
    for (const Item& part : parts) {
        const Bounds box = part->MeshRenderer().WorldBounds();
        Vec2 half(0);
        for (const Vec3 corner : box.Corners())
            half = glm::max(
                half, glm::abs(Vec2(glm::dot(corner - box.Center(), right), glm::dot(corner - box.Center(), up))));
        seen.push_back({{glm::dot(box.Center(), right), glm::dot(box.Center(), up)}, half});
        centres.push_back(box.Center());
        middle += box.Center() / float(parts.size());
    }
    Vec2 width(0);
    for (const auto& part : seen) width = glm::max(width, part.halfSize);
    const std::vector<Vec2> arranged =
        ::Views::SpreadLayout::Arrange(seen, Spread, PartGap * 2 * std::max(width.x, width.y));

    Unfolding unfolding{.halfExtent = ::Views::SpreadLayout::HalfExtent(seen, arranged)};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Vec2 across = arranged[i] - seen[i].centre;
        const float deeper = glm::dot(centres[i] - middle, forward) * (Spread - 1);
        unfolding.places.push_back(parts[i]->GetNode().Position() + right * across.x + up * across.y +
                                   forward * deeper);
    }
    return unfolding;
}

/// Where a structure's middle must be for all its unfolded parts to be in the middle of the view, and in view.
Vec3 PlaceInView(const Camera& camera, Vec3 centre, Vec2 halfExtent) {
    const Vec2 pixels = glm::max(Vec2(camera.PixelSize()), Vec2(1));
    const float tangent = std::tan(glm::radians(camera.FieldOfView() / 2));
    const float needed = std::max(halfExtent.y, halfExtent.x * pixels.y / pixels.x) / tangent * ViewMargin;
    const Node& eyes = camera.GetNode();
    return eyes.Position() + eyes.Forward() * std::max(needed, glm::dot(centre - eyes.Position(), eyes.Forward()));
}

} // namespace

void InteractiveAnatomyItemInstance::SetDisassembled(bool value) {
    if (value == (_assembly == Assembly::Unfolded)) return;
    _assembly = value ? Assembly::Unfolded : Assembly::Folding;
    _disassembleSequence.Kill();
    value ? DisassembleItem() : AssembleItem();
}

void InteractiveAnatomyItemInstance::DisassembleItem() {
    SetupManipulationSphere();
    SetInteractive(false);
    _appearance.TintTo({}, ColorTime);

    const auto parts = Parts();
    if (parts.empty()) return;
    SetChildrenEnabled(true);
    std::vector<Item> spreading;
    for (const auto& part : parts) {
        part->_itemReturnSequence.Complete(); // It was still folding.
        if (!part->IsPicked()) spreading.push_back(part);
    }
    // In a room every member looks from elsewhere, and the structure may still be turning on one while it rests on
    // another: spread across each one's view, or brought before each one's eyes, it would stand apart differently on
    // each. There each part goes straight out from the structure's middle, by its place within it, alike on all.
    if (ApplicationController::NetworkingActive()) {
        for (const Item& part : spreading)
            part->_spreadTween = TweenLocalPosition(
                part->GetNode(), part->OriginalLocalTransform().localPosition * Spread, DisassemblyTime);
        return;
    }
    const Ref<Camera> camera = Camera::Main();
    const Unfolding unfolding = Unfold(spreading, camera.Get());
    for (std::size_t i = 0; i < spreading.size(); ++i) {
        Node& node = spreading[i]->GetNode();
        const Vec3 end =
            node.Parent() ? node.Parent()->InverseTransformPoint(unfolding.places[i]) : unfolding.places[i];
        spreading[i]->_spreadTween = TweenLocalPosition(node, end, DisassemblyTime);
    }
    // One that was taken out comes before the eyes, as far off as it takes for all its parts to be in view; one in its
    // place in the body stays there.
    if (!camera || !IsPicked() || !_manipulationSphere) return;
    Node& carrier = _manipulationSphere->GetNode();
    const Vec3 centre = MeshRenderer().WorldBounds().Center();
    const Vec3 shift = PlaceInView(*camera, centre, unfolding.halfExtent) - centre;
    TweenPosition(carrier, carrier.Position() + shift, DisassemblyTime);
}

void InteractiveAnatomyItemInstance::AssembleItem() {
    if (const auto presenter = Find<IDisassemblyPresenter>()) presenter->ThrowGrabbed(false);
    for (const auto& part : Parts()) {
        part->Collider().SetEnabled(false);
        part->OnReturn(DisassemblyTime);
    }
    _disassembleSequence = DelayedCall(*this, DisassemblyTime, [this] { FinishAssembly(); });
}

void InteractiveAnatomyItemInstance::FinishAssembly() {
    _assembly = Assembly::Whole;
    SetInteractive(true);
    SetChildrenEnabled(false);
    // One that was unfolded in its place has nothing else to bring it back from its sphere.
    if (_manipulationSphere && !IsPicked()) OnReturn(ReturnTime);
}

void InteractiveAnatomyItemInstance::SetInteractive(bool interactive) {
    const bool movable = !Is(Database::ItemType::SubPart) && !Is(Database::ItemType::Hole);
    SetGrabEnabled(interactive && movable);
    SetAccioEnabled(interactive && movable);
    SetTouchEnabled(interactive);
    SetGazeEnabled(interactive);
}

void InteractiveAnatomyItemInstance::SetupManipulationSphere() {
    const auto pool = DisassembleSpherePoolHandler::Instance();
    if (_manipulationSphere || !pool) return;
    _manipulationSphere = pool->GetSphere();
    _manipulationSphere->SetupSphere(*this);
}

void InteractiveAnatomyItemInstance::ReturnManipulationSphere() {
    if (const auto sphere = std::exchange(_manipulationSphere, nullptr)) sphere->ReturnSphere();
}

} // namespace VR::Views
