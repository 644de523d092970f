#pragma once

#include "engine/tween/tween.h"
#include "foundation/bodies/rigidbody_wrapper.h"
#include "vr_input/interaction/interactive_object.h"

class IObjectCopy;
namespace Engine {
class Collider;
class Mesh;
class MeshRenderer;
class SphereCollider;
} // namespace Engine

namespace Views {

/// A thing that lights up under the pointer and can be carried, thrown and sent home. While it is away a ghost marks
/// its place and takes it back, and each pick can be undone. It uses the mesh renderer and collider of its own node.
class GrabableInteractiveItem : public ThrowableObject {
public:
    struct Setup {
        std::uint32_t id = 0;
        Engine::Color highlightColor = Engine::Color::Hex(0x7fd4ff);
        std::shared_ptr<Engine::Mesh> originalMesh; ///< The renderer's, unless given.
        bool throwEnabled = true;
        /// No undo, no ghost, no snapping back.
        bool isSimple = false;
        /// Never moves itself, but passes everything on to its pooled copy, if it has one.
        bool isStatic = false;
        RigidbodyWrapper::AddComponentMode rigidbodyMode = RigidbodyWrapper::AddComponentMode::MyRigidbody;
    };
    explicit GrabableInteractiveItem(Setup setup);
    GrabableInteractiveItem() : GrabableInteractiveItem(Setup{}) {}

    virtual std::string Name() const { return GetNode().Name(); }
    bool IsSimple() const { return _setup.isSimple; }
    virtual bool IsStatic() const { return _setup.isStatic; }
    virtual void SetStatic(bool isStatic) { _setup.isStatic = isStatic; }
    bool ThrowEnabled() const override { return _setup.throwEnabled; }
    virtual void SetThrowEnabled(bool enabled) { _setup.throwEnabled = enabled; }

    Engine::Ref<Engine::Collider> Collider() const;
    Engine::Ref<Engine::MeshRenderer> MeshRenderer() const;
    std::shared_ptr<Engine::Mesh> OriginalMesh() const;
    Engine::Bounds Bounds() const;
    Engine::Color HighlightColor() const { return _setup.highlightColor; }
    Engine::Color OriginalColor() const { return _originalColor; }

    /// Over 0.3 s.
    virtual void SetColor(Engine::Color color);
    /// To an alpha: over 0.3 s, or, with a property block and a `time` under a second, at once.
    void SetColorFade(float alpha, Engine::Seconds time);

    void OnPick() override;
    void OnHoldStarted() override;
    void OnHoldCompleted() override;
    void OnDrop() override;
    void OnThrow(Engine::Vec3 angularVelocity, Engine::Vec3 velocity) override;
    void OnReturn(Engine::Seconds animationLength) override;

    /// Back to the original local placement, under its present parent.
    Engine::Tween ResetTransform(Engine::Seconds time);
    void ResetTransformInstant();
    /// Glides to the target's local position and world rotation.
    void SetTransform(const Engine::Node& target);
    /// Takes on the look, place and collider of another item.
    void CopyMeshFromObject(const GrabableInteractiveItem& source, bool sameParent);

protected:
    void OnCreate() override;
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;
    void OnTouchOnFirst() override;
    void OnTouchOffLast() override;

    void SetHighlightColor(Engine::Color color) { _setup.highlightColor = color; }
    /// Reads it from the material.
    void SetOriginalColor();
    void SetOriginalColor(Engine::Color color) { _originalColor = color; }
    virtual void InitPropertyBlock();
    virtual Engine::Ref<Engine::Node> GetOriginalParent();
    virtual Engine::Ref<IObjectCopy> CreateCopy();
    virtual void ShowCopy(const Engine::Ref<IObjectCopy>& copy);
    virtual void HideCopy(const Engine::Ref<IObjectCopy>& copy);
    const Engine::Ref<IObjectCopy>& Copy() const { return _copy; }
    void DestroyCopy();
    /// Watches a thrown item until it has come to rest.
    virtual void StartSnapTimer();
    RigidbodyWrapper& Body();

private:
    /// The pooled copy that a static item passes things on to.
    Engine::Ref<GrabableInteractiveItem> NonStaticCopy() const;
    /// Whether the item is static; if so, `act` is done to its pooled copy in its place.
    bool Forwarded(const std::function<void(GrabableInteractiveItem&)>& act) const;
    bool HasColor() const;
    void TweenColorTo(Engine::Color color);
    void FreezeBody();
    void ComeToRest();
    /// An engine body cannot fly with a concave collider, so a sphere stands in meanwhile.
    void UseFlightCollider(bool use);
    void CopyCollider(const Engine::Collider& source);
    Engine::Tween MoveHome(Engine::Seconds duration);
    void ForgetMove();

    Setup _setup;
    Engine::Color _originalColor = Engine::Colors::White;
    bool _usesPropertyBlock = false;
    mutable Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::SphereCollider> _flightCollider;
    std::optional<RigidbodyWrapper> _body;
    Engine::Ref<IObjectCopy> _copy;
    Engine::SerialDisposable _snapTimer, _snapToCopy;
    Engine::Tween _colorTween, _returnSequence;
};

} // namespace Views
