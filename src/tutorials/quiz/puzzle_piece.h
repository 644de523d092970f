#pragma once

#include "anatomy/presenter/view_types.h"
#include "engine/tween/tween.h"
#include "vr_input/interaction/interactive_object.h"

class MyRigidbody;
class RotateObject;
// clang-format off
namespace Engine { class MeshCollider; class MeshRenderer; }
namespace Engine::Ui { class Text; }
// clang-format on

namespace Testing {

/// A piece of the puzzle: a small turning copy of one structure, in a wrapper of the puzzle's panel. It can be carried
/// and thrown, and once at rest flies back into its wrapper. Its node carries its mesh, collider and body.
class TestGrabableInteractiveItem final : public Views::ThrowableObject {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> itemLabel;
        /// Also lets a released piece fly home.
        bool throwEnabled = true;
    };
    explicit TestGrabableInteractiveItem(Setup setup);

    /// Becomes a copy of the structure, sized to the panel's cells.
    void SetupItem(const Presenters::ItemView& view);
    /// With a scale, sets it and keeps it as the resting one; without, goes back to that.
    void SetScale(std::optional<Engine::Vec3> scale = {});
    void StartSnapTimer();
    void StopSnapTimer() { _snapTimerDisposable.Clear(); }
    void SetColor(Engine::Color color);
    void SetPickedRenderQueue(int queue);
    /// Only a queue that was saved.
    void SetOriginalRenderQueue();

    Engine::Ref<Engine::Node> SceneObjectWrapper() const { return GetNode().Parent(); }
    const Engine::Ref<Engine::Node>& OriginalParent() const { return _originalParent; }
    ::RotateObject& RotateObject() const;
    Engine::MeshRenderer& MeshRenderer() const;
    Engine::MeshCollider& Collider() const;
    bool ThrowEnabled() const override { return _setup.throwEnabled; }

    void OnHoldStarted() override;
    void OnHoldCompleted() override;
    void OnPick() override;
    void OnReturn(Engine::Seconds animationLength) override;
    void OnThrow(Engine::Vec3 angularVelocity, Engine::Vec3 velocity) override;

private:
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;
    void OnTouchOnFirst() override;
    void OnTouchOffLast() override;
    MyRigidbody& Body() const;
    void Turn(bool turning);

    Setup _setup;
    Engine::Ref<Engine::Node> _originalParent;
    Engine::Color _highlightColor, _originalColor;
    Engine::SerialDisposable _snapTimerDisposable;
    Engine::Tween _colorTween, _homeTween;
    Engine::Vec3 _originScale{1};
    std::optional<int> _originalRenderQueue;
};

} // namespace Testing
