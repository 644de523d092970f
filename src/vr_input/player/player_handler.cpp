/*
 * Sets up the player's rig on its first frame, moves it through the scene and tears it down. Init
 * builds the controller mapping and then the input handler, which keeps a reference to it. Warp,
 * and an offset change without an enabled agent, both go through Place, which uses the navigation
 * agent or a ray to the ground. Calls about controllers are passed on to the input handler, and do
 * nothing while there is none.
 */
#include "vr_input/player/player_handler.h"

#include "engine/devices/xr.h"
#include "engine/physics/nav_agent.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/ui/events/event_system.h"
#include "foundation/application/application_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/mapping/default_extensions.h"
#include "vr_input/mapping/player_controller_mapping.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Presenters {

PlayerHandler::PlayerHandler(Setup setup)
    : _setup(std::move(setup)),
      _fadeAggregator(_setup.fader),
      _tweenFadeHandler(_fadeAggregator.CreateFader(), [this] { return InputSettings().FadeTime(); }) {}

PlayerHandler::~PlayerHandler() = default;

Ref<NavAgent> PlayerHandler::Agent() const {
    return GetNode().Get<NavAgent>();
}

Ref<SphereCollider> PlayerHandler::CameraCollider() const {
    return _setup.cameraCollider ? _setup.cameraCollider : _setup.camera->GetNode().GetInChildren<SphereCollider>();
}

Ref<InputHandler> PlayerHandler::InputHandler() const {
    return _inputHandler.get();
}

InputSettings& PlayerHandler::InputSettings() const {
    // The leading colons reach the class, whose name is hidden here by this method.
    return ::InputSettings::Instance();
}

InteractionPresenter& PlayerHandler::InteractionPresenter() const {
    return *_interactionPresenter;
}

void PlayerHandler::OnFirstFrame() {
    // Init dereferences this through InteractionPresenter(), so it is set first.
    _interactionPresenter = Presenters::InteractionPresenter::Instance();
    Init();
}

void PlayerHandler::Init() {
    _controllerMapping = InitControllerMapping();
    _inputHandler =
        std::make_unique<::InputHandler>(*_controllerMapping, *this, InputSettings(), InteractionPresenter());
    _inputHandler->InitInput();
    InitCustomControllers();

    if (const Ref<SphereCollider> head = CameraCollider())
        DefaultExtensions::InitWallFade(*head, _fadeAggregator.CreateFader()).AddTo(Disposable());
    Watch(*this, [] {
        return Service<Xr>().State().inputFocus;
    }).Subscribe([](bool focused) {
          Ui::EventSystem::Current().SetFocused(focused);
      }).AddTo(Disposable());
}

std::unique_ptr<IControllerMapping> PlayerHandler::InitControllerMapping() {
    return std::make_unique<PlayerControllerMapping>(*this, InputSettings(), InteractionPresenter());
}

void PlayerHandler::OnDestroy() {
    // Subscriptions end before the objects they may use, and the input handler goes while the
    // mapping it refers to still exists.
    Disposable().Dispose();
    _inputHandler.reset();
    _controllerMapping.reset();
}

Vec3 PlayerHandler::RootFor(Vec3 position) const {
    // Shifts the rig so that the camera, not the rig, ends up over the position; the height is
    // left alone. With the rig at x 2, the camera at x 2.5 and a target of x 10, the root goes to
    // x 9.5.
    return position + (GetNode().Position() - _setup.camera->GetNode().Position()) * Vec3(1, 0, 1);
}

void PlayerHandler::Warp(Vec3 position, bool immediate) {
    const auto arrive = [this, root = RootFor(position)] {
        Place(root);
        _warpCompleted.OnNext();
        FadeIn();
    };
    // An immediate warp skips only the fade out; the view still fades in after the move.
    if (immediate)
        arrive();
    else
        FadeOut().OnComplete(arrive);
}

void PlayerHandler::Place(Vec3 root) {
    if (const Ref<NavAgent> agent = Agent(); agent && !InputSettings().IgnoreNavMesh()) {
        agent->Warp(root);
        return;
    }
    // High enough for any scene, and low enough to keep a float's precision.
    const Ray down{{root.x, 1000, root.z}, Direction::Down};
    // Only x and z of the root count here. Ground at 0.5 with an offset of 1.6 puts the rig at
    // 2.1, and if the ray meets no navigation mesh the rig stays put.
    if (const auto ground = Service<Physics>().Raycast(down, Physics::Unlimited, Layer::NavMesh))
        GetNode().SetPosition(ground->point + Direction::Up * _setup.playerOffset);
}

void PlayerHandler::SetPlayerOffset(float offset) {
    if (const Ref<NavAgent> agent = Agent(); agent && agent->IsEnabled()) return agent->SetBaseOffset(offset);
    _setup.playerOffset = offset;
    // RootFor brings the camera over the spot where the rig stood, so the rig can move sideways
    // too.
    Place(RootFor(GetNode().Position()));
}

void PlayerHandler::ToggleGazeRaycast(bool value) {
    if (_inputHandler) _inputHandler->ToggleGazeRaycast(value);
}

void PlayerHandler::InitController(const ControllerInfo& info, Node& hand, Node& parent) {
    if (_inputHandler) _inputHandler->InitInteraction(hand, info, parent);
}

void PlayerHandler::ActivateController(const ControllerInfo& info) {
    if (_inputHandler) _inputHandler->ActivateController(info);
}

void PlayerHandler::DeactivateController(const ControllerInfo& info) {
    if (_inputHandler) _inputHandler->DeactivateController(info);
}

} // namespace Presenters
