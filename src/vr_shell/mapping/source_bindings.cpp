/*
 * Connects one controller's source to the rest of the application: what it points at or grabs
 * becomes the presented object, gets a label, receives enter and exit events and can take the scan
 * focus. InitSourceCallbacks sets this up, and those subscriptions end with the source.
 * InitLaserPointer files a pointer under the source's raycast in _pointers, and PointWhileHeld
 * looks it up there, so a button lights a ray only if the source was initialised before the button
 * was bound.
 */
#include "anatomy/commands/permissions.h"
#include "anatomy/grabbables/throwable_reference_behaviour.h"
#include "anatomy/items/item_contracts.h"
#include "anatomy/labels/label_handler.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/events/handlers.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_input/controllers/interactive_object_controller_source.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_shell/mapping/mapping_neighbours.h"
#include "vr_shell/mapping/osmira_player_controller_mapping.h"
#include "vr_shell/player/osmira_player_handler.h"

using namespace Engine;

namespace Presenters {
namespace {

using Source = InteractiveObjectControllerSource;
using Views::IGazeable;

// A factor on the cursor's own local scale: a cursor scaled 0.01 is drawn at 0.03 while lit.
constexpr float LitCursorGrowth = 3;

// Fires when the labelable side of the object changes, not the object itself. Going from one
// object without a label to another gives null twice, which counts as no change.
template <class T>
Observable<> LabelableChanged(const Observable<Ref<T>>& objects) {
    return objects.Select([](const Ref<T>& object) { return object.template As<Labels::ILabelable>(); })
        .DistinctUntilChanged()
        .SelectUnit();
}

void SendEnterAndExit(Source& source) {
    // The lambda keeps the last component between calls, so that the exit can go to the object
    // just left. From A to B, A gets its exit before B gets its enter; from A to nothing, A gets
    // its exit alone.
    source.PointedInteractiveObject()
        .Subscribe([last = Ref<Component>(), pointer = Ui::PointerEventData()](const Ref<IGazeable>& object) mutable {
            if (last) Ui::Execute(last->GetNode(), &Ui::IPointerExitHandler::OnPointerExit, pointer);
            last = object.As<Component>();
            if (last) Ui::Execute(last->GetNode(), &Ui::IPointerEnterHandler::OnPointerEnter, pointer);
        })
        .AddTo(source.Disposable());
}

void FocusPointedScans(Source& source) {
    source.PointedInteractiveObject()
        .Select([](const Ref<IGazeable>& object) -> Ref<IGazeable> {
            // A reference whose object no longer exists counts as nothing pointed at, so Gazeable
            // is not called on it.
            const auto handle = object.As<VR::Views::ThrowableReferenceBehaviour>();
            return handle && handle->Exists() ? &handle->Gazeable() : nullptr;
        })
        .DistinctUntilChanged()
        .Subscribe([](const Ref<IGazeable>& volume) {
            // Null does not clear the focus, so the last volume keeps it while the pointer is
            // elsewhere. The null still passes DistinctUntilChanged, so coming back to the same
            // volume sets the focus again.
            if (const auto focus = volume ? Find<IScanFocus>() : nullptr) focus->SetFocusedObject(volume);
        })
        .AddTo(source.Disposable());
}

} // namespace

void OsmiraPlayerControllerMapping::InitSourceCallbacks(Source& source) {
    InitGaze(source);
    const auto present = [this](const Ref<Views::IExistential>& object) { SetPresentedObject(object); };
    source.GrabbedInteractiveObject().Subscribe(present).AddTo(source.Disposable());
    // What happens to lie under the pointer in the dark must not take the place of the monitor's welcome.
    source.PointedInteractiveObject()
        .Where([this] { return _osmiraPlayerHandler.IsRevealed(); })
        .Subscribe(present)
        .AddTo(source.Disposable());
    // A teacher's pointer shows the room what it points at: where it came to rest in the dark counts as the view comes
    // up, or the students would wait until it moved.
    _osmiraPlayerHandler.Revealed()
        .WhereIs(true)
        .First()
        .Where([] { return ApplicationController::NetworkingActive() && OsmiraApplicationController::IsHost(); })
        .Subscribe([present, &source] { present(source.PointedInteractiveObject().Value()); })
        .AddTo(source.Disposable());
    // Either hand action can bring a new label, so both streams end in the same call.
    LabelableChanged<IGazeable>(source.PointedInteractiveObject())
        .Merge(LabelableChanged<Views::IGrabable>(source.GrabbedInteractiveObject()))
        .Subscribe([this, &source] { CreateLabel(source); })
        .AddTo(source.Disposable());
    SendEnterAndExit(source);
    FocusPointedScans(source);
    InitLaserPointer(source);
}

// An object that is not presentable, or none at all, is passed over. Letting go or pointing into
// the void therefore leaves the presented object as it is.
void OsmiraPlayerControllerMapping::SetPresentedObject(const Ref<Views::IExistential>& object) const {
    if (const auto presentable = object.As<Views::IPresentable>(); presentable && _anatomyPresenter)
        _anatomyPresenter->CmdSetPresentedObject(presentable);
}

void OsmiraPlayerControllerMapping::CreateLabel(Source& source) const {
    const auto labels = Labels::LabelHandler::Instance();
    if (!labels) return;
    // Both are read again later, when the hand may be gone.
    const auto item = [hand = Ref(source)] {
        return hand ? hand->PointedInteractiveObject().Value().As<Labels::ILabelable>() : nullptr;
    };
    const auto position = [hand = Ref(source)] { return hand ? hand->RaycastHit().Value().point : Vec3(); };
    // The label gets two functions instead of values, so it follows the pointer as it moves. Once
    // the hand is gone they give no item and the zero point.
    labels->CreateLabel(Common::ReadOnlyProperty<Ref<Labels::ILabelable>>(item),
                        Common::ReadOnlyProperty<Vec3>(position),
                        _anatomyPresenter && _anatomyPresenter->AntModeEnabled());
}

void OsmiraPlayerControllerMapping::InitLaserPointer(Source& source) {
    const Ref<VrRaycast> ray = source.Raycast();
    if (!ray) return;
    // A ray from the eye, as a desk's through the mouse, has no line to be seen by its user: its cursor lights up, and
    // grows into a dot that the others make out at the far end of their line from across a room.
    Ref<Renderer> shown = ray->LineRenderer();
    // A line keeps the factor 1, with which Pointer leaves the scale alone.
    float growth = 1;
    if (!shown && ray->Cursor()) shown = ray->Cursor()->Get<MeshRenderer>(), growth = LitCursorGrowth;
    if (!shown) return;
    // An entry that exists is kept. A Pointer takes the renderer's look at its making for the
    // unlit one, so making another while the ray is lit would fix the lit look as the original.
    // The subscriptions here and in PointWhileHeld hold references to the entry, so it must
    // outlive them and must not move.
    const auto& pointer = _pointers.try_emplace(ray, *shown, _pointerMaterial, growth).first->second;

    const Ref<Node> parent = source.SceneObject()->Parent();
    const auto shared = parent ? parent->Get<ISharedPointer>() : nullptr;
    // Without a shared pointer on the parent, the ray still lights up here, but nothing is sent to
    // the others.
    if (!shared) return;
    shared->Initialize(ray->RayCastOrigin(), ray->Cursor());
    // Pointer has a plain flag and no event, so the flag is watched and its changes are sent on.
    Watch(source, [&pointer] { return pointer.Enabled(); })
        .Subscribe([shared](bool enabled) {
            if (shared) shared->CmdSetEnabled(enabled);
        })
        .AddTo(source.Disposable());
}

void OsmiraPlayerControllerMapping::PointWhileHeld(const InputElements::Button& button,
                                                   InteractiveObjectController& controller) {
    // There is no entry if the source has no raycast, or its raycast has neither a line nor a
    // cursor to light.
    const auto found = _pointers.find(controller.Source().Raycast());
    if (found == _pointers.end()) return;
    button.ButtonPressedProperty()
        .Subscribe([&pointer = found->second](bool pressed) {
            // A release gives false whatever the permission says, so the ray goes out even if
            // interaction was forbidden during the press.
            pointer.SetEnabled(pressed && Permissions::InteractionAllowed());
        })
        .AddTo(controller.MappingDisposable());
}

} // namespace Presenters
