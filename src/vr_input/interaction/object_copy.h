#pragma once

#include "engine/scene/node.h"

namespace Engine {
class BoxCollider;
class Material;
class Mesh;
class MeshRenderer;
} // namespace Engine

/// The ghost that marks an item's place while it is away.
class IObjectCopy {
public:
    virtual ~IObjectCopy() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// At the end of the frame.
    virtual void DestroyCopy() = 0;
    /// Fires in each physics step that finds the item inside its shown ghost.
    virtual Engine::Observable<> OnItemReturnAsObservable() = 0;
};

namespace Views {

/// A ghost in the shape of its item, on a node of its own that goes when the item does.
class GrabableItemCopy final : public Engine::Component, public IObjectCopy {
public:
    struct Setup {
        Engine::Ref<Engine::Node> source;
        std::shared_ptr<Engine::Mesh> mesh;
        std::shared_ptr<Engine::Material> material;
        Engine::Ref<Engine::Node> parent; ///< The item's place is under this, at the pose and scale below.
        Engine::Pose localPose;
        Engine::Vec3 localScale{1};
    };
    explicit GrabableItemCopy(const Setup& setup);
    /// A new ghost, not drawn yet.
    static GrabableItemCopy& Create(const Setup& setup);

    Engine::MeshRenderer& Renderer() const { return *_renderer; }
    void Show() override { SetShown(true); }
    void Hide() override { SetShown(false); }
    void DestroyCopy() override { GetNode().Destroy(); }
    Engine::Observable<> OnItemReturnAsObservable() override;

private:
    void SetShown(bool shown);

    Engine::Ref<Engine::Node> _source;
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::Ref<Engine::BoxCollider> _collider;
};

} // namespace Views
