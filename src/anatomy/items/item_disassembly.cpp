// How an item view unfolds into its parts and folds again.

#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "anatomy/disassembly/disassemble_sphere_pool_handler.h"
#include "anatomy/disassembly/disassembly_presenter.h"
#include "anatomy/disassembly/spread_layout.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presentation/viewer.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node_tweens.h"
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
    Vec3 centre{0};      ///< Of all of them.
    Vec2 halfExtent{0};  ///< Of all of them, across and up the view.
    float halfDepth = 0; ///< Of the deepest part, along the view.
};

/// The parts are laid apart in one plane across the view, through their middle: one that stood nearer would look larger
/// than it was laid out, and cover its neighbours.
Unfolding Unfold(const std::vector<Item>& parts, const Camera* camera) {
    const Quat view = camera ? camera->GetNode().Rotation() : Quat();
    const Vec3 right = view * Direction::Right, up = view * Direction::Up, forward = view * Direction::Forward;
    std::vector<::Views::SpreadLayout::Part> seen;
    std::vector<Vec3> centres;
    Vec3 middle(0);
    Unfolding unfolding;
    for (const Item& part : parts) {
        const Bounds box = part->MeshRenderer().WorldBounds();
        Vec3 half(0);
        for (const Vec3 corner : box.Corners()) {
            const Vec3 offset = corner - box.Center();
            half = glm::max(half,
                            glm::abs(Vec3(glm::dot(offset, right), glm::dot(offset, up), glm::dot(offset, forward))));
        }
        seen.push_back({{glm::dot(box.Center(), right), glm::dot(box.Center(), up)}, Vec2(half)});
        unfolding.halfDepth = std::max(unfolding.halfDepth, half.z);
        centres.push_back(box.Center());
        middle += box.Center() / float(parts.size());
    }
    Vec2 width(0);
    for (const auto& part : seen) width = glm::max(width, part.halfSize);
    const std::vector<Vec2> arranged =
        ::Views::SpreadLayout::Arrange(seen, Spread, PartGap * 2 * std::max(width.x, width.y));

    const Rect extent = ::Views::SpreadLayout::Extent(seen, arranged);
    const float plane = glm::dot(middle, forward);
    unfolding.halfExtent = extent.Size() / 2.f;
    unfolding.centre = right * extent.Center().x + up * extent.Center().y + forward * plane;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Vec2 across = arranged[i] - seen[i].centre;
        const float deeper = plane - glm::dot(centres[i], forward);
        unfolding.places.push_back(parts[i]->GetNode().Position() + right * across.x + up * across.y +
                                   forward * deeper);
    }
    return unfolding;
}

/// How far the unfolded parts must move to be in the middle of what the docked panels leave of the view, and all in
/// it: further off if need be, never nearer. The fronts of the parts stand nearer the eyes than their middle, and off
/// the line of sight they show further out.
Vec3 IntoView(const Camera& camera, const Unfolding& unfolding) {
    const Rect free = Viewer::UncoveredView(camera);
    const Vec2 reach = free.Size() / 2.f / ViewMargin, outmost = glm::max(glm::abs(free.min), glm::abs(free.max));
    const Vec2 needed = (unfolding.halfExtent + outmost * unfolding.halfDepth) / reach;
    const Node& eyes = camera.GetNode();
    const float depth = std::max({needed.x, needed.y, glm::dot(unfolding.centre - eyes.Position(), eyes.Forward())});
    const Vec2 aside = free.Center() * depth;
    return eyes.Position() + eyes.Forward() * depth + eyes.Right() * aside.x + eyes.Up() * aside.y - unfolding.centre;
}

} // namespace

void InteractiveAnatomyItemInstance::SetDisassembled(bool value, UnfoldPlace place) {
    if (value == (_assembly == Assembly::Unfolded)) return;
    _assembly = value ? Assembly::Unfolded : Assembly::Folding;
    _disassembleSequence.Kill();
    value ? DisassembleItem(place) : AssembleItem();
}

void InteractiveAnatomyItemInstance::DisassembleItem(UnfoldPlace place) {
    SetupManipulationSphere();
    SetInteractive(false);
    _appearance.TintTo({}, ColorTime);

    const auto parts = Parts();
    if (parts.empty()) return;
    SetChildrenEnabled(true);
    std::vector<Item> spreading;
    for (const auto& part : parts) {
        part->_itemReturnSequence.Complete(); // It was still folding.
        part->_unfoldedPlace.reset();
        if (!part->IsPicked()) spreading.push_back(part);
    }
    // In a room every member looks from elsewhere, and the structure may still be turning on one while it rests on
    // another: spread across each one's view, or brought before each one's eyes, it would stand apart differently on
    // each. There each part goes straight out from the structure's middle, by its place within it, alike on all.
    if (ApplicationController::NetworkingActive()) {
        // Also the place of one that is out, as a joiner that finds the structure unfolded gives it.
        for (const Item& part : parts) part->_unfoldedPlace = part->OriginalLocalTransform().localPosition * Spread;
        for (const Item& part : spreading)
            part->_spreadTween = TweenLocalPosition(part->GetNode(), *part->_unfoldedPlace, DisassemblyTime);
        return;
    }
    const Ref<Camera> camera = Camera::Main();
    const Unfolding unfolding = Unfold(spreading, camera.Get());
    for (std::size_t i = 0; i < spreading.size(); ++i) {
        Node& node = spreading[i]->GetNode();
        const Vec3 end =
            node.Parent() ? node.Parent()->InverseTransformPoint(unfolding.places[i]) : unfolding.places[i];
        spreading[i]->_unfoldedPlace = end;
        spreading[i]->_spreadTween = TweenLocalPosition(node, end, DisassemblyTime);
    }
    // One that was taken out comes before the eyes, as far off as it takes for all its parts to be in view; one in its
    // place in the body stays there. So does one that a saved scene has put back: before the eyes, that place would
    // depend on the window and on the panels open as it is loaded.
    if (!camera || !IsPicked() || !_manipulationSphere || place == UnfoldPlace::WhereItIs) return;
    Node& carrier = _manipulationSphere->GetNode();
    TweenPosition(carrier, carrier.Position() + IntoView(*camera, unfolding), DisassemblyTime);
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
