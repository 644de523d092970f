// How an item view is carried, thrown and sent home.

#include "anatomy/disassembly/disassembly_presenter.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/world.h"
#include "foundation/bodies/my_rigidbody.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/interaction/object_copy.h"
#include "vr_input/interaction/pick_item_function.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace VR::Views {
namespace {

using Database::ItemType;

constexpr float FlightDrag = 5, RestSpeed = 0.1f;
constexpr Seconds RestCheckPeriod = 0.5s;

} // namespace

void InteractiveAnatomyItemInstance::OnPick() {
    _itemReturnSequence.Kill();
    _spreadTween.Kill();
    KillTweens(std::int64_t(Id())); // On its way to a place among the sorted items, and taken meanwhile.
    if (_osmiraRigidbody) _osmiraRigidbody->SetKinematic(true);
    // A redo or a saved scene puts it in its place without any hand to let go of it.
    StartVelocityTimer();
    _snapBack.Clear();
    if (!_copy)
        _copy = _settings->copyFactory.GetObjectCopy(
            {GetNode(), OriginalMesh(), _highlightColor, OriginalLocalTransform()});
    ReturnManipulationSphere();

    ThrowableObject::OnPick();
    UpdateCut();
    FunctionsStack::Commands::PickItemFunction::Record(*this);
}

void InteractiveAnatomyItemInstance::OnHoldStarted() {
    _velocityTimer.Clear();
    if (GrabCount() == 0) {
        if (Is(ItemType::SubpartParent)) ShowSubpartMeshes(true);
        _appearance.TintTo({}, ColorTime);
        if (_copy) _copy->Show();
        ReturnManipulationSphere();
    }
    ThrowableObject::OnHoldStarted();
}

void InteractiveAnatomyItemInstance::OnHoldCompleted() {
    if (GrabCount() == 1) {
        if (Is(ItemType::SubpartParent)) ShowSubpartMeshes(false);
        _snapBack.Clear();
        if (_copy) _snapBack = _copy->OnItemReturnAsObservable().First().Subscribe([this] { ReturnHome(); });
    }
    ThrowableObject::OnHoldCompleted();
}

/// In the hand, rays find the pieces, and hands still find the whole.
void InteractiveAnatomyItemInstance::ShowSubpartMeshes(bool shown) {
    SetDrawn(!shown);
    if (shown) Collider().SetEnabled(true);
    GetNode().SetLayer(shown ? Layer::IgnoreRaycast : Layer::Default);
    for (const auto& child : GetChildItems()) {
        if (shown || !child->Is(ItemType::Hole)) child->SetDrawn(shown);
        child->GetNode().SetLayer(shown ? Layer::IgnoreTouch : Layer::Default);
    }
}

void InteractiveAnatomyItemInstance::OnThrow(Vec3 angularVelocity, Vec3 velocity) {
    if (_itemReturnSequence.IsPlaying()) return OnReturn(ReturnTime);
    ThrowableObject::OnThrow(angularVelocity, velocity);

    if (angularVelocity != Vec3(0) || velocity != Vec3(0)) {
        if (!_osmiraRigidbody) {
            _osmiraRigidbody = GetNode().Add<Utils::OsmiraRigidbody>();
            _osmiraRigidbody->SetDrag(FlightDrag);
            _osmiraRigidbody->SetAngularDrag(FlightDrag);
        }
        _osmiraRigidbody->SetKinematic(false);
        _osmiraRigidbody->AddTorque(angularVelocity, ForceMode::Impulse);
        _osmiraRigidbody->AddForce(velocity, ForceMode::Impulse);
    }
    StartVelocityTimer();
}

void InteractiveAnatomyItemInstance::OnDrop() {
    ThrowableObject::OnDrop();
    OnThrow({}, {});
}

void InteractiveAnatomyItemInstance::StartVelocityTimer() {
    _velocityTimer = Interval(RestCheckPeriod).Subscribe([this] {
        const auto interaction = Presenters::InteractionPresenter::Instance();
        if (GrabCount() > 0 || (interaction && interaction->AccioTweener(*this).IsActive())) return;
        if (!_osmiraRigidbody || glm::length(_osmiraRigidbody->Velocity()) < RestSpeed) ComeToRest();
    });
}

void InteractiveAnatomyItemInstance::ComeToRest() {
    StopFlight();
    if (_copy) _copy->Hide();
    if (Is(ItemType::DetailPart) && IsPicked()) SetupManipulationSphere();
}

void InteractiveAnatomyItemInstance::StopFlight() {
    _velocityTimer.Clear();
    const auto body = std::exchange(_osmiraRigidbody, nullptr);
    if (!body) return;
    body->SetKinematic(true);
    body->Destroy();
}

void InteractiveAnatomyItemInstance::OnReturn(Seconds animationLength) {
    // A pull that has not lifted it yet would take it out again once it does.
    if (const auto interaction = Presenters::InteractionPresenter::Instance()) interaction->AccioTweener(*this).Kill();
    if (_assembly == Assembly::Unfolded) {
        // Through the presenter, so that a saved scene does not show it unfolded.
        if (const auto presenter = Find<IDisassemblyPresenter>()) presenter->SetDisassembled(*this, false);
        SetDisassembled(false);
    }
    StopFlight();
    _snapBack.Clear();
    _itemReturnSequence.Kill();
    _spreadTween.Kill();
    KillTweens(std::int64_t(Id())); // It may be on its way to a place among the sorted items.
    if (const auto copy = std::exchange(_copy, nullptr)) copy->DestroyCopy();
    ReturnManipulationSphere();

    const Utilities::LocalTransformContainer& home = OriginalLocalTransform();
    Node& node = GetNode();
    node.SetParent(home.parent);
    // A part of a structure that is unfolded goes back to its place among the other parts.
    const auto whole = home.parent ? home.parent->Get<InteractiveAnatomyItemInstance>() : nullptr;
    const bool unfolded = whole && whole->_assembly == Assembly::Unfolded && _unfoldedPlace;
    const Vec3 place = unfolded ? *_unfoldedPlace : home.localPosition;
    if (animationLength <= 0s) {
        node.SetLocalScale(home.localScale).SetLocalPosition(place).SetLocalRotation(home.localRotation);
        return FinishReturn();
    }
    _itemReturnSequence = Sequence(*this)
                              .Append(TweenScale(node, home.localScale, animationLength))
                              .Join(TweenLocalPosition(node, place, animationLength))
                              .Join(TweenLocalRotation(node, home.localRotation, animationLength))
                              .OnComplete([this] { FinishReturn(); });
}

// Where a thrown item flies is each member's own reckoning, and may pass its place in the body on one alone: in a room
// the room says that it has come home, as it does for a return by hand.
void InteractiveAnatomyItemInstance::ReturnHome() {
    if (const auto interaction = Presenters::InteractionPresenter::Instance())
        interaction->CmdReturnItem(*this, ReturnTime);
    else
        OnReturn(ReturnTime);
}

void InteractiveAnatomyItemInstance::FinishReturn() {
    ThrowableObject::OnReturn(ReturnTime);
    UpdateCut();
    if (const auto interaction = Presenters::InteractionPresenter::Instance()) interaction->ReturnItem(*this);
}

} // namespace VR::Views
