#include "anatomy/commands/permissions.h"
#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy/presentation/viewer.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/application/application_controller.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/devices/xbox_controller.h"
#include "vr_input/ui_events/event_system_processor_target.h"
#include "vr_shell/actions/item_actions.h"
#include "vr_shell/actions/menu_actions.h"
#include "vr_shell/actions/widget_actions.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_shell/mapping/desk_keys.h"
#include "vr_shell/mapping/osmira_player_controller_mapping.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

using namespace PlayerHandlerExtensions;
using Controllers::MouseController;

constexpr Seconds TalkHoldTime = 50ms;
/// A press that is too slow for the controllers' buttons is still a click or a tap at a desk.
constexpr Seconds LongestTap = 0.6s;

/// A window shows less of the world than a headset: a thing pulled close comes whole into view, as near where the mouse
/// would hold it as that allows, and clear of the docked panels.
Vec3 WholeInView(const Views::IPickable& item, Vec3 held) {
    const Ref<Camera> camera = Viewer::PlayerCamera();
    const Node& node = item.Transform();
    std::optional<Bounds> box;
    for (const Ref<MeshRenderer>& renderer : node.GetAllInChildren<MeshRenderer>()) {
        if (!renderer->IsEnabled()) continue;
        if (box)
            box->Encapsulate(renderer->WorldBounds());
        else
            box = renderer->WorldBounds();
    }
    if (!camera || !box) return held;
    const Vec3 flight = held - node.Position();
    return held + Viewer::IntoView(*camera, {box->min + flight, box->max + flight});
}

} // namespace

void OsmiraPlayerControllerMapping::InitMouse(MouseController& controller) {
    DefaultControllerMapping::InitMouse(controller);
    InitLeftButton(controller);

    UiClick(controller.Middle(), controller);
    DefaultExtensions::GrabOptions pulling = GrabOptions(true);
    pulling.pullTo = &WholeInView;
    DefaultExtensions::Grab(controller.Middle(), controller, InteractionPresenter(), std::move(pulling));
    FlyPlayer(controller.Middle(), controller, FlightOf(controller));

    const auto key = [&](KeyCode code) -> auto& { return DefaultExtensions::AsButton(code, controller, LongestTap); };
    PushToTalk(DefaultExtensions::AsButton(DeskKeys::Talk.code, controller, TalkHoldTime), controller);
    PointWhileHeld(DefaultExtensions::AsButton(DeskKeys::Point.code, controller), controller);
    ToggleMenu(key(DeskKeys::Menu.code), controller);
    BindRedo(key(DeskKeys::Redo.code).OnClick().Where(&Permissions::InteractionAllowed), controller);
    BindUndo(key(DeskKeys::Undo.code).OnClick().Where(&Permissions::MayUndoAndRedo), controller);
    ReturnAllMovedItems(key(DeskKeys::ReturnAll.code).OnClick(), controller);
    key(DeskKeys::Close.code)
        .OnClick()
        .Subscribe([] {
            // What came last is on top: a question or message, then the search, then the scan browser.
            if (const auto bubble = Find<InfoBubleHandler>(); bubble && bubble->Dismiss()) return;
            if (const auto menu = UiPresenter::Instance()) menu->CloseTopPanel();
        })
        .AddTo(controller.MappingDisposable());
    key(KeyCode::T)
        .OnClick()
        .Subscribe([] { ApplicationController::Instance()->FunctionStack().PrintStack(); })
        .AddTo(controller.MappingDisposable());

    DefaultExtensions::PointAtCanvases(controller);
}

void OsmiraPlayerControllerMapping::InitLeftButton(MouseController& controller) {
    InputElements::Button& left = controller.Left();
    const auto pressed = std::make_shared<Ref<Views::IGazeable>>();
    left.OnButtonDown()
        .Subscribe([pressed, &controller] { *pressed = controller.PointedInteractiveObject().Value(); })
        .AddTo(controller.MappingDisposable());

    // The button itself holds a click back until no second press can follow. By then the mouse is on the next key, and
    // two quick clicks are no click at all; so keys take theirs from a second reading, at the release.
    const Observable<> clicked =
        DefaultExtensions::AsButton(KeyCode::MouseLeft, controller, LongestTap).OnClick().Where([=, &controller] {
            return *pressed == controller.PointedInteractiveObject().Value();
        });
    UiClick(clicked, left.OnDoubleClick(), controller);
    UiHoldWithPoint(left.OnHoldStarted(), left.OnHoldCompleted(), controller);
    UiScroll(left.OnHoldStarted(), left.OnHoldCompleted(), controller.MousePosition(), controller, true);

    DefaultExtensions::Grab(left, controller, InteractionPresenter(), GrabOptions(false));
    const ItemStream doubleClicked =
        left.OnDoubleClick().Select([pressed]() -> Ref<Views::IExistential> { return *pressed; });
    SetHidden(doubleClicked, controller);
    SetHighlighted(doubleClicked, controller);

    const Observable<> draggingBody =
        left.OnButtonDown().Where([this, &controller] { return !MouseIsOnSomethingToHold(controller); });
    const Observable<> carrying =
        controller.GrabbedInteractiveObject().Where([](const auto& item) { return bool(item); }).SelectUnit();
    MoveContainer(draggingBody, left.OnButtonUp().Merge(carrying), controller.MousePosition(), _anatomyPresenter,
                  controller, true);
}

bool OsmiraPlayerControllerMapping::MouseIsOnSomethingToHold(const MouseController& controller) const {
    const Ref<Collider> hit = controller.Source().RaycastHit().Value().collider;
    if (hit && hit->GetNode().Get<EventSystemHelpers::EventSystemProcessorTarget>()) return true;
    const Ref<Views::IGazeable> pointed = controller.PointedInteractiveObject().Value();
    if (pointed.As<Views::IClickable>()) return true;
    const auto item = pointed.As<Views::IGrabable>();
    return item && item->GrabEnabled() && GrabOptions(false).condition(item);
}

void OsmiraPlayerControllerMapping::InitXboxController(Controllers::XboxController& controller) {
    DefaultControllerMapping::InitXboxController(controller);
    DefaultExtensions::Grab(controller.RightTrigger(), controller, InteractionPresenter(), GrabOptions(false));
}

} // namespace Presenters
