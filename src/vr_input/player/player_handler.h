#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "vr_input/controllers/controller_info.h"
#include "vr_input/fade/fade_aggregator.h"
#include "vr_input/fade/tween_fade_handler.h"

class IControllerMapping;
class InputHandler;
class InputSettings;
namespace Engine {
class Camera;
class NavAgent;
class SphereCollider;
} // namespace Engine

namespace Presenters {

class InteractionPresenter;

/// The local player, on the root of the rig, under which the head and the hands move. It starts input on its first
/// frame, moves the rig, and fades the view. An application derives from it to bring its own mapping.
class PlayerHandler : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Camera> camera;
        Engine::Ref<Engine::Node> menu; ///< Holds the radial menu.
        Engine::Ref<Utilities::CameraFade::FaderBehaviour> fader;
        Engine::Ref<Engine::SphereCollider> cameraCollider; ///< The first below the camera, if empty.
        float playerOffset = 0;
    };
    explicit PlayerHandler(Setup setup);
    ~PlayerHandler() override;

    Engine::Ref<Engine::Camera> PlayerCamera() const { return _setup.camera; }
    Engine::Ref<Engine::Node> RadialMenu() const { return _setup.menu; }
    /// Keeps the rig over walkable ground. May be empty.
    Engine::Ref<Engine::NavAgent> Agent() const;
    Engine::Ref<Engine::SphereCollider> CameraCollider() const;
    /// Empty before the first frame, and on a rig that takes no input.
    Engine::Ref<::InputHandler> InputHandler() const;

    Utilities::CameraFade::FadeAggregator& FadeAggregator() { return _fadeAggregator; }
    /// Over the fade time of the input settings, unless a duration is given.
    Engine::Tween FadeOut(std::optional<Engine::Seconds> duration = {}) { return _tweenFadeHandler.FadeOut(duration); }
    Engine::Tween FadeIn(std::optional<Engine::Seconds> duration = {}) { return _tweenFadeHandler.FadeIn(duration); }

    /// Brings the head, not the root, over `position`, behind a fade unless `immediate`.
    void Warp(Engine::Vec3 position, bool immediate = false);
    Engine::Observable<> WarpCompleted() const { return _warpCompleted; }
    /// The height of the root over the ground, while it has no enabled agent.
    float PlayerOffset() const { return _setup.playerOffset; }
    void SetPlayerOffset(float offset);

    void ToggleGazeRaycast(bool value);
    // For the network, when the server has made a hand or switched one on or off.
    void InitController(const ControllerInfo& info, Engine::Node& hand, Engine::Node& parent);
    void ActivateController(const ControllerInfo& info);
    void DeactivateController(const ControllerInfo& info);

protected:
    /// On the first frame: starts input, and the fade inside walls. A rig that does not call it takes no input.
    virtual void Init();
    virtual std::unique_ptr<IControllerMapping> InitControllerMapping();
    /// After the platform's own controllers.
    virtual void InitCustomControllers() {}
    /// An override must call this.
    void OnDestroy() override;

    ::InputSettings& InputSettings() const;
    /// The scene's; known from the first frame on.
    Presenters::InteractionPresenter& InteractionPresenter() const;
    Utilities::CameraFade::TweenFadeHandler& TweenFadeHandler() { return _tweenFadeHandler; }
    Engine::Ref<Utilities::CameraFade::IFader> Fader() const { return _setup.fader; }

private:
    void OnFirstFrame() final;
    /// Where the root must be for the head to be over `position`.
    Engine::Vec3 RootFor(Engine::Vec3 position) const;
    void Place(Engine::Vec3 root);

    Setup _setup;
    Utilities::CameraFade::FadeAggregator _fadeAggregator;
    Utilities::CameraFade::TweenFadeHandler _tweenFadeHandler;
    Engine::Subject<> _warpCompleted;
    Engine::Ref<Presenters::InteractionPresenter> _interactionPresenter;
    std::unique_ptr<IControllerMapping> _controllerMapping;
    std::unique_ptr<::InputHandler> _inputHandler;
};

} // namespace Presenters
