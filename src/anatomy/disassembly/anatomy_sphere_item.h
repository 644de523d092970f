#pragma once

#include "engine/tween/tween.h"
#include "vr_input/interaction/interactive_object.h"

// clang-format off
namespace Engine { class Camera; class Collider; class MeshRenderer; }
// clang-format on
namespace Localization {
class LocalizedText;
}
namespace VR::Views {
class InteractiveAnatomyItemInstance;
}

namespace Views {

namespace UI {
class InteractiveMenuToggle;
}

/// Floats above a detail part that has been taken out, with a toggle that unfolds and folds it. An unfolded item cannot
/// be grabbed itself, so the sphere then shows a ball by which it is carried. It comes from the scene's pool.
class AnatomySphereItem final : public ThrowableObject {
public:
    using Item = VR::Views::InteractiveAnatomyItemInstance;
    struct Setup {
        Engine::Ref<UI::InteractiveMenuToggle> unfoldToggle;
        /// The toggle or a node above it, which is shown, raised and turned to the viewer.
        Engine::Ref<Engine::Node> toggleHolder;
        Engine::Ref<Localization::LocalizedText> toggleText;
        Engine::Ref<Engine::Node> ball;
        /// On the sphere's own node.
        Engine::Ref<Engine::Collider> colliderSphere;
        Engine::Seconds oneLoopRotateTime{8};
    };
    explicit AnatomySphereItem(Setup setup);

    /// Takes its place above the item, and becomes its parent.
    void SetupSphere(Item& item);
    /// Lets go of the item and goes back to the pool.
    void ReturnSphere();
    void SetSphereObjectActive(bool active);

    bool ThrowEnabled() const override { return false; }

private:
    void OnFirstFrame() override;
    void ShowState(bool disassembled);
    void OnToggled(bool value);
    void UpdateInteractable();
    void FaceViewer();
    float NearestItemDepth(const Engine::Camera& camera) const;
    /// Around the item and its unfolded parts, in the world.
    Engine::Bounds ItemBox() const;
    Engine::Vec3 BesideParts(const Engine::Camera& camera, float growth) const;

    Setup _setup;
    Engine::Ref<Item> _referencedItem;
    Engine::Ref<Engine::Node> _formerParent; ///< The item's.
    float _toggleLift = 0;                   ///< Of the toggle above the sphere, making room for the ball.
    bool _interactionEnabled = true, _toggleBlocked = false;
    Engine::CompositeDisposable _ballDisposable;
    Engine::SerialDisposable _toggleBlockTimer;
    Engine::Tween _toggleMove;
    /// Every renderer on the item and below, active or not, as found at that tick of the tree's clock.
    mutable std::vector<Engine::Ref<Engine::MeshRenderer>> _itemRenderers;
    mutable std::uint64_t _itemRenderersFoundAt = 0;
};

} // namespace Views
