/*
 * Binds a controller's event streams to changes of the anatomy and decides which items a hand may
 * take. The subscriptions belong to the controller's MappingDisposable, so they last as long as
 * its mapping. Hiding and highlighting run as commands on the application's function stack, while
 * returning items goes straight to the presenter and moving the body straight to its container.
 * Tools, permissions and settings are read when an event arrives, not when it is bound.
 */
#include "vr_shell/actions/item_actions.h"

#include "anatomy/commands/anatomy_commands.h"
#include "anatomy/commands/permissions.h"
#include "anatomy/container/interactive_system_container.h"
#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "anatomy/grabbables/grabable_item_behaviour.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/items/subpart_instance.h"
#include "anatomy/model/reactive_ui_model.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy/slicing/slice_handler.h"
#include "anatomy/slicing/slice_plane.h"
#include "foundation/application/application_controller.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_shell/main_menu/menu_player.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters::PlayerHandlerExtensions {
namespace {

/// A student whom the teacher has locked out learns why the body stays where it is. A quiz keeps hands off the body
/// too, but says so itself.
bool TellIfLockedOut() {
    const auto switches = VR::Models::FindUiModel();
    if (!OsmiraApplicationController::IsRoomClient() || (switches && switches->MultiChooseTestEnabled().Value()))
        return false;
    MenuPlayer::Tell(Localization::Translate("Room_StudentsLocked"), 3s);
    // False on both paths, so that DefaultGrabCondition can end its chain of alternatives with
    // this call: the grab is refused and the message is a side effect.
    return false;
}

using VR::Views::SubpartInstance;

// Without a UI model the tool counts as off.
bool HideToolOn() {
    const auto switches = VR::Models::FindUiModel();
    return switches && switches->HideEnabled().Value();
}

bool HighlightToolOn() {
    const auto switches = VR::Models::FindUiModel();
    return switches && switches->HighlightEnabled().Value();
}

template <class Command, class Item>
void Do(const Ref<Item>& item, bool value) {
    ApplicationController::Instance()->FunctionStack().Do(
        std::make_shared<Command>(item, value, AnatomyPresenter::Instance()));
}

// The last test goes by identity, so the slice handler's own plane counts even where the casts do
// not recognise the item.
bool IsHandle(const Ref<Views::IPickable>& item, const Ref<AnatomyPresenter>& anatomy) {
    if (item.As<Views::SlicePlane>() || item.As<Views::AnatomySphereItem>()) return true;
    return anatomy && anatomy->SliceHandler() && item == anatomy->SliceHandler()->SlicePlane();
}

} // namespace

// An item that cannot be hidden becomes null in the cast, and the overload below ignores it.
void SetHidden(const ItemStream& hideEvent, InteractiveObjectController& controller) {
    hideEvent.Where(&HideToolOn)
        .Subscribe([](const Ref<Views::IExistential>& item) { SetHidden(item.As<Modules::IHideable>()); })
        .AddTo(controller.MappingDisposable());
}

// Only ever hides, unlike SetHighlighted, which toggles.
void SetHidden(const Ref<Modules::IHideable>& item) {
    if (item) Do<VR::FuncCommands::SetHiddenFuncCommand>(item, true);
}

void SetHighlighted(const ItemStream& highlightEvent, InteractiveObjectController& controller) {
    highlightEvent.Where(&HighlightToolOn)
        .Subscribe([](const Ref<Views::IExistential>& item) { SetHighlighted(item.As<Views::IHighlightable>()); })
        .AddTo(controller.MappingDisposable());
}

// The target value is fixed before the command is made: a highlighted item gives false, any other
// true.
void SetHighlighted(const Ref<Views::IHighlightable>& item) {
    if (item) Do<VR::FuncCommands::SetHighlightedFuncCommand>(item, !item->IsHighlighted());
}

// Sorts items into three kinds. Bones and their regions are refused while a tool or ant mode is
// on; handles skip that test; anything else is free to take without asking for permission. For the
// first two, a locked-out student may still take an item that is not synced, but a region always
// counts as shared.
std::function<bool(const Ref<Views::IPickable>&)> DefaultGrabCondition(Ref<AnatomyPresenter> anatomyPresenter) {
    return [anatomy = std::move(anatomyPresenter)](const Ref<Views::IPickable>& item) {
        const bool subpart = bool(item.As<SubpartInstance>());
        if (subpart || item.As<VR::Views::InteractiveAnatomyItemInstance>()) {
            if (!anatomy || HideToolOn() || HighlightToolOn() || anatomy->AntModeEnabled()) return false;
        } else if (!IsHandle(item, anatomy)) {
            return true;
        }
        // A region is not shared itself, but its bone is.
        return Permissions::InteractionAllowed() || !(subpart || item->IsSynced()) || TellIfLockedOut();
    };
}

// A region gives way to its host, so the pick lands on the whole item; other items pass unchanged.
Ref<Views::IPickable> SubpartSelector(const Ref<Views::IPickable>& item) {
    const auto subpart = item.As<SubpartInstance>();
    return subpart ? Ref<Views::IPickable>(subpart->Host()) : item;
}

void ReturnAllMovedItems(const Observable<>& returnEvent, InteractiveObjectController& controller) {
    returnEvent.Where(&Permissions::AloneOrHost)
        .Subscribe([] {
            // Looked up at each event, so a request before the anatomy is initialized is dropped,
            // not kept for later. The false asks for a return that is not instant.
            if (const auto anatomy = AnatomyPresenter::Instance(); anatomy && anatomy->Initialized())
                anatomy->CmdReturnAllItems(false);
        })
        .AddTo(controller.MappingDisposable());
}

// The stream moveValue is captured by reference and must outlive the mapping. The container is
// taken once, here; without one nothing is bound.
void MoveContainer(const Observable<>& moveStarted, const Observable<>& moveCompleted,
                   const ReadOnlyReactiveProperty<Vec2>& moveValue, const Ref<AnatomyPresenter>& anatomyPresenter,
                   InteractiveObjectController& controller, bool mouse) {
    if (!anatomyPresenter) return;
    const Ref container = anatomyPresenter->Wiring().interactiveSystemContainer;
    if (!container) return;

    const auto move = std::make_shared<SerialDisposable>();
    // Both conditions are asked only as a move starts, so a change during the move does not end
    // it.
    moveStarted.Where(&Permissions::AloneOrHost)
        .Where([] { return OsmiraSettings::InteractionSettings::Instance().MoveContainerEnabled(); })
        .Subscribe([=, &moveValue] {
            // Ends a move that is still running, so that its StopMoving comes before the new move
            // sets a velocity and not after.
            move->Clear();
            // A mouse moves the body by its distance from where the move began: from (300, 200) to
            // (320, 190) gives (20, -10). Otherwise the origin is zero and the value itself is the
            // velocity.
            const Vec2 origin = mouse ? moveValue.Value() : Vec2();
            const Subscription moving = moveValue.TakeUntil(moveCompleted).Subscribe([=](Vec2 value) {
                container->SetMoveVelocity(value - origin);
            });
            // However the move ends, the body must not turn on for ever.
            moving.Add(Subscription([container] {
                if (container) container->StopMoving();
            }));
            *move = moving;
        })
        .AddTo(controller.MappingDisposable());
}

} // namespace Presenters::PlayerHandlerExtensions
