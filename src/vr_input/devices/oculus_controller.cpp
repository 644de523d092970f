/*
 * Turns the headset's controller state into streams and fits a model to the hand. The constructor
 * loads the model, puts the radial menu on its stick and hands on the pose where the ray starts.
 * From then on Readings picks one hand's state in each enabled frame, and the button and axis
 * methods take one field from it and pass on its changes.
 */
#include "vr_input/devices/oculus_controller.h"

#include "engine/devices/xr.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "vr_input/devices/controller_helper.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Controllers {
namespace {

constexpr float RayStart = 0.1f, MenuLift = 0.005f;

bool IsNamed(const Node& node, std::string_view part) {
    return node.Name().find(part) != std::string::npos;
}

/// Where the laser begins: its own node, or else the model's.
const Node& LaserOf(const Node& model) {
    // Looks at direct children only, whereas StickOf searches the whole tree.
    for (const Ref<Node>& child : model.Children())
        if (IsNamed(*child, "laser_begin")) return *child;
    return model; // NOLINT(bugprone-return-const-ref-from-parameter): a node is never a temporary
}

// Searches depth first and returns the first match. An inactive child is skipped together with
// everything below it, and the result is empty if nothing matches.
Ref<Node> StickOf(Node& node) {
    if (IsNamed(node, "stick")) return node;
    for (const Ref<Node>& child : node.Children())
        if (const Ref<Node> stick = child->IsActiveSelf() ? StickOf(*child) : nullptr) return stick;
    return {};
}

} // namespace

OculusController::OculusController(const Setup& setup) : InteractiveObjectController(setup) {
    if (Handedness() != ControllerHandedness::None) LoadModel();
}

void OculusController::LoadModel() {
    const Template& build = InputSettings().OculusControllerConfiguration().controllerTemplate;
    // Leaving early, here or below, keeps the menu where it is and reports no ray start.
    if (!build || !Source().Model()) return;
    _helper = Source().Model()->Instantiate("Models", build).Get<Controllers::ControllerHelper>();
    if (!_helper) return;
    Node& model = _helper->GetControllerObjectForSystemHeadsetType(Service<Xr>().State().headset, Handedness());

    if (const Ref<Node> stick = StickOf(model), menu = Source().MenuPosition(); stick && menu) {
        menu->SetPose(stick->GetPose());
        // The lift comes after SetPose, which would otherwise overwrite it.
        menu->SetLocalPosition(menu->LocalPosition() + Direction::Up * MenuLift);
    }
    const Pose laser = LocalPoseOf(LaserOf(model));
    // The offset is turned by the laser's rotation, so the ray starts further along the laser
    // itself. An unrotated laser 0.05 ahead of the model's origin gives a start 0.15 ahead.
    OnControllerModelLoaded({laser.position + laser.rotation * Direction::Forward * RayStart, laser.rotation});
}

Observable<> OculusController::ControllerUpdated() const {
    // The reference is tested first, so a frame that comes after the controller has gone is
    // dropped without reading it.
    return EveryFrame().Where([self = Ref(this)] { return self && self->Enabled(); });
}

Observable<XrController> OculusController::Readings(ControllerHandedness hand) const {
    return ControllerUpdated().Select([hand] {
        const XrState& xr = Service<Xr>().State();
        // Losing focus sends an idle state, so a held button reads as released. A disabled
        // controller sends nothing at all, so its streams stay at their last value until it is
        // enabled again.
        if (!xr.inputFocus) return XrController{};
        return hand == ControllerHandedness::Left ? xr.left : xr.right;
    });
}

Observable<bool> OculusController::ButtonPressed(XrButton button) const {
    return Readings(Handedness())
        .Select([button](const XrController& now) { return now.pressed[button]; })
        .DistinctUntilChanged();
}

Observable<bool> OculusController::ButtonTouched(XrButton button) const {
    return Readings(Handedness())
        .Select([button](const XrController& now) { return now.touched[button]; })
        .DistinctUntilChanged();
}

Observable<bool> OculusController::ButtonNearTouched(XrButton button) const {
    return Readings(Handedness())
        .Select([button](const XrController& now) { return now.nearTouched[button]; })
        .DistinctUntilChanged();
}

Observable<float> OculusController::AxisPosition(float XrController::* axis) const {
    return Readings(Handedness()).Select([axis](const XrController& now) { return now.*axis; }).DistinctUntilChanged();
}

Observable<Vec2> OculusController::AxisPosition(Vec2 XrController::* axis) const {
    return Readings(Handedness()).Select([axis](const XrController& now) { return now.*axis; }).DistinctUntilChanged();
}

std::unique_ptr<InputElements::Button> OculusController::MakeButton(const Observable<bool>& pressed) const {
    return std::make_unique<InputElements::Button>(pressed, HoldTime());
}

} // namespace Controllers
