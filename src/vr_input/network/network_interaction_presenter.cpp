#include "vr_input/network/network_interaction_presenter.h"

#include "engine/engine.h"
#include "engine/net/manager.h"
#include "engine/net/pose_sync.h"
#include "foundation/objects/object_database.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/network/network_source.h"

using namespace Engine;

namespace Networking {
namespace {

using namespace Views;
using ThrowData = NetworkInteractionPresenter::ThrowData;

bool IsRotation(Quat rotation) {
    return std::abs(glm::length(rotation) - 1) < 0.01f;
}

bool IsDuration(float seconds) {
    return std::isfinite(seconds) && seconds >= 0;
}

bool IsSound(const ThrowData& data) {
    // A scale of zero is finite, yet whatever is later placed under the item or its pivot turns to NaNs.
    const Vec3 size = data.ItemScale * data.ScaleTransformScale;
    return IsFinite(data.ScaleTransformPosition) && IsFinite(data.ItemPosition) && IsRotation(data.ItemRotation) &&
           IsFinite(size) && glm::all(glm::greaterThan(size, Vec3(0))) && data.ScaleTransformScale > 0 &&
           IsFinite(data.Velocity) && IsFinite(data.AngularVelocity);
}

/// Where things stand in the room: in the frame of the container of moved items, which every member shares although
/// each takes its own time to enlarge it for ant mode. A pose in the world's frame, sent by a member that has already
/// entered ant mode, would make an item forty times as far and as large on one that has not.
class RoomFrame {
public:
    explicit RoomFrame(const Ref<Node>& frame) : _frame(frame) {}

    Vec3 PointToRoom(Vec3 world) const { return _frame ? _frame->InverseTransformPoint(world) : world; }
    Vec3 PointFromRoom(Vec3 room) const { return _frame ? _frame->TransformPoint(room) : room; }
    Quat RotationToRoom(Quat world) const { return _frame ? glm::conjugate(_frame->Rotation()) * world : world; }
    Quat RotationFromRoom(Quat room) const { return _frame ? _frame->Rotation() * room : room; }
    float Scale() const { return _frame ? _frame->Scale().x : 1; }

private:
    Ref<Node> _frame;
};

RoomFrame FrameOf(const Presenters::InteractionPresenter& presenter) {
    return RoomFrame(presenter.MovedObjectsContainer());
}

/// A snapshot's poses, which are in the world, in the frame of the moved items; and back.
Models::InteractionModel ToRoom(const RoomFrame& room, Models::InteractionModel model) {
    for (Models::SerializableObject& entry : model.MovedObjects) {
        entry.Position = room.PointToRoom(entry.Position);
        entry.Rotation = room.RotationToRoom(entry.Rotation);
    }
    return model;
}

Models::InteractionModel FromRoom(const RoomFrame& room, Models::InteractionModel model) {
    for (Models::SerializableObject& entry : model.MovedObjects) {
        entry.Position = room.PointFromRoom(entry.Position);
        entry.Rotation = room.RotationFromRoom(entry.Rotation);
    }
    return model;
}

/// The pivot hangs in the world and is sized by its local scale; the item's size is sent as it is in the world.
ThrowData Capture(const RoomFrame& room, const Node& item, const Ref<Node>& pivot, Vec3 angularVelocity,
                  Vec3 velocity) {
    return {
        .ScaleTransformPosition = pivot ? room.PointToRoom(pivot->Position()) : Vec3(),
        .ScaleTransformScale = (pivot ? pivot->LocalScale().x : 1) / room.Scale(),
        .ItemPosition = room.PointToRoom(item.Position()),
        .ItemRotation = room.RotationToRoom(item.Rotation()),
        .ItemScale = item.Scale() / room.Scale(),
        .Velocity = velocity,
        .AngularVelocity = angularVelocity,
    };
}

Ref<Node> SourceToSend(Node& source) {
    const Ref<Node> networked = NetworkedSource(source);
    if (!networked) Log::Error("{} has no network identity component attached.", source.Name());
    return networked;
}

/// An item keeps the offset that it has to the hand when it is taken, so that hand must not be trailing behind then.
void CatchUpPoses(Node& source) {
    for (Ref<Node> node = source; node; node = node->Parent())
        for (const Ref<Net::PoseSync>& sync : node->GetAll<Net::PoseSync>()) sync->CatchUp();
}

} // namespace

template <class T>
Ref<T> NetworkInteractionPresenter::Item(Id id) const {
    return _setup.objectDatabase->GetObject<T>(id);
}

void NetworkInteractionPresenter::OnCreate() {
    Presenter().SetRelay(*this);
}

void NetworkInteractionPresenter::OnStartServer() {
    _roomGazes.clear();
    Net::Server& server = *Net::ActiveServer();
    server.Despawning()
        .Subscribe([this](const Ref<Node>& object) {
            if (IsServer()) ReleaseItemsOf(*object);
        })
        .AddTo(Disposable());
    // The broadcasts of gazes that began before a member was ready never reached it.
    server.MemberReady()
        .Subscribe([this](const Ref<Net::Connection>& member) {
            if (!IsServer() || !member) return;
            for (const auto& [id, count] : _roomGazes)
                for (int gaze = 0; gaze < count; ++gaze) _rpcToggleGaze.ToMember(*member, id, true);
        })
        .AddTo(Disposable());
}

void NetworkInteractionPresenter::OnStartClient() {
    _cmdSetConnectionId();
    // The room's release of what a departing hand holds comes before the hand goes, but a member still making earlier
    // changes makes it later; the hand would meanwhile take the item along.
    if (Net::Client* client = Net::ActiveClient())
        _despawns = client->Despawning().Subscribe([this](const Ref<Node>& object) {
            if (object) DropWhatIsHeldIn(*object);
        });
}

void NetworkInteractionPresenter::OnFirstFrame() {
    IsServer() ? LoadModel(CurrentModel()) : _cmdLoadModel();
}

void NetworkInteractionPresenter::OnFrame() {
    MakeWaitingChanges();
    if (_pendingGazes.empty() || !Presenter().ModelLoaded()) return;
    for (const auto& [id, count] : std::exchange(_pendingGazes, {}))
        for (int gaze = 0; gaze < count; ++gaze) ToggleGaze(id, true);
}

void NetworkInteractionPresenter::OnLeaveRoom() {
    _serverConnectionId.reset();
    _grabsUnderWay.clear();
    _roomGazes.clear();
    _pendingGazes.clear();
    _waiting.clear();
    _despawns.Clear();
    // The hands go with the room, and would take along what they hold.
    for (const Ref<Net::Identity>& object : FindAll<Net::Identity>(Inactive::Include))
        DropWhatIsHeldIn(object->GetNode());
}

void NetworkInteractionPresenter::DropWhatIsHeldIn(Node& object) {
    for (const Ref<Net::Identity>& identity : object.GetAllInChildren<Net::Identity>(Inactive::Include))
        for (const Ref<IGrabable>& item : Presenter().HeldBy(identity->GetNode()))
            Presenter().Throw(item, identity->GetNode(), {}, {});
}

Models::InteractionModel NetworkInteractionPresenter::CurrentModel() const {
    return Presenter().ModelLoaded() ? Presenter().Snapshot() : Presenter().ModelToLoad();
}

bool NetworkInteractionPresenter::OnlyOthersHold(const Ref<IGrabable>& item, Node& source) const {
    return item->GrabCount() > 0 && !std::ranges::count(Presenter().HeldBy(source), item);
}

// The requests.

void NetworkInteractionPresenter::CmdAccio(Vec3 position, IPickable& item, std::uint8_t accioId, bool resetScale) {
    _cmdAccio(FrameOf(Presenter()).PointToRoom(position), item.Id(), resetScale, accioId);
}

bool NetworkInteractionPresenter::CmdGrab(IGrabable& item, Node& source, bool snap, bool resetScale) {
    const Ref<Node> networked = SourceToSend(source);
    if (!networked) return false;
    CatchUpPoses(*networked);
    const Pose inHand = Presenter().PoseInHand(item, *networked);
    _cmdGrab(item.Id(), networked, snap, resetScale, inHand.position, inHand.rotation);
    return true;
}

void NetworkInteractionPresenter::CmdThrow(IGrabable& item, Node& source, const Ref<Node>& scaleTransform,
                                           Vec3 angularVelocity, Vec3 velocity) {
    if (const Ref<Node> networked = SourceToSend(source))
        _cmdThrow(item.Id(), networked,
                  Capture(FrameOf(Presenter()), item.Transform(), scaleTransform, angularVelocity, velocity));
}

void NetworkInteractionPresenter::CmdMoveItem(std::uint32_t id, Vec3 position, Quat rotation, Seconds duration) {
    _cmdMoveItem(id, FrameOf(Presenter()).PointToRoom(position), FrameOf(Presenter()).RotationToRoom(rotation),
                 duration.count());
}

// The server. A host acts when the broadcast reaches its client; only a server without one acts here.

void NetworkInteractionPresenter::OnSetConnectionId(Sender& sender) {
    _targetSetConnectionId(sender, sender.Id());
}

void NetworkInteractionPresenter::OnLoadModel(Sender& sender) {
    // As the body's snapshot: where the moved items stand once every change sent before the question is made.
    auto reply = std::make_shared<Net::Reply<Models::InteractionModel>>(_targetLoadModel.Later(sender));
    if (IsServerOnly()) return (*reply)(ToRoom(FrameOf(Presenter()), CurrentModel()));
    Net::Manager::Instance()->AfterHostHeard([self = Ref(this), reply] {
        if (!self) return;
        auto answer = [self, reply] { (*reply)(ToRoom(FrameOf(self->Presenter()), self->CurrentModel())); };
        self->_setup.afterEarlierChanges ? self->_setup.afterEarlierChanges(answer) : answer();
    });
}

void NetworkInteractionPresenter::OnDespawnObject(Sender& sender, const Ref<Node>& object) {
    DespawnFor(sender, object);
}

void NetworkInteractionPresenter::OnToggleGaze(Id id, bool value) {
    // An item that is disabled while it is pointed at must still lose its highlight.
    if (!(value ? Presenter().CheckGaze(Item<IGazeable>(id)) : Item<IGazeable>(id))) return;
    if (IsServerOnly()) ToggleGaze(id, value);
    _rpcToggleGaze(id, value);
    int& gazes = _roomGazes[id];
    gazes = std::max(gazes + (value ? 1 : -1), 0);
    if (gazes == 0) _roomGazes.erase(id);
}

void NetworkInteractionPresenter::OnToggleTouch(Id id, bool value) {
    if (!(value ? Presenter().CheckTouch(Item<ITouchable>(id)) : Item<ITouchable>(id))) return;
    if (IsServerOnly()) ToggleTouch(id, value);
    _rpcToggleTouch(id, value);
}

void NetworkInteractionPresenter::OnAccio(Sender& sender, Vec3 position, Id id, bool resetScale, std::uint8_t accioId) {
    const Ref<IPickable> item = Item<IPickable>(id);
    if (!item || !MayInteract(sender) || !Presenter().CheckAccio(item) || !IsFinite(position)) return;
    if (IsServerOnly()) Presenter().Accio(item, position, accioId, false, resetScale);
    _rpcAccio(position, id, resetScale, accioId, sender.Id());
}

void NetworkInteractionPresenter::OnGrab(Sender& sender, Id id, const Ref<Node>& source, bool snap, bool resetScale,
                                         Vec3 inHandPosition, Quat inHandRotation) {
    const Ref<IGrabable> item = Item<IGrabable>(id);
    if (!item || !MayInteract(sender) || !Owns(sender, source) || !Presenter().CheckGrab(item) ||
        !IsFinite(inHandPosition) || !IsRotation(inHandRotation))
        return;
    if (IsServerOnly())
        Grab(id, source, snap, resetScale, inHandPosition, inHandRotation);
    else if (IsClient())
        _grabsUnderWay.push_back({id, source});
    _rpcGrab(id, source, snap, resetScale, inHandPosition, inHandRotation);
}

void NetworkInteractionPresenter::OnThrow(Sender& sender, Id id, const Ref<Node>& source, const ThrowData& data) {
    const Ref<IGrabable> item = Item<IGrabable>(id);
    if (!item || !Owns(sender, source) || !IsSound(data)) return;
    if (OnlyOthersHold(item, *source) && !std::ranges::count(_grabsUnderWay, Hold{id, source})) return;
    RelayThrow(id, source, data);
}

void NetworkInteractionPresenter::OnMoveItem(Sender& sender, Id id, Vec3 position, Quat rotation, float duration) {
    if (MayPlace(sender, id) && IsFinite(position) && IsRotation(rotation) && IsDuration(duration))
        _rpcMoveItem(id, position, rotation, duration);
}

void NetworkInteractionPresenter::OnReturnItem(Sender& sender, Id id, float duration) {
    if (!MayPlace(sender, id) || !IsDuration(duration)) return;
    if (IsServerOnly()) ReturnItem(id, duration);
    _rpcReturnItem(id, duration);
}

bool NetworkInteractionPresenter::MayInteract(const Sender& sender) const {
    const Ref<IInteractionRights> rights = Find<IInteractionRights>();
    return !rights || rights->MayInteract(sender);
}

bool NetworkInteractionPresenter::MayPlace(const Sender& sender, Id id) const {
    return Item<IPickable>(id) && MayInteract(sender);
}

void NetworkInteractionPresenter::RelayThrow(Id id, const Ref<Node>& source, const ThrowData& data) {
    if (IsServerOnly()) Throw(id, source, data);
    _rpcThrow(id, source, data);
}

void NetworkInteractionPresenter::ReleaseItemsOf(Node& object) {
    for (const Ref<Net::Identity>& identity : object.GetAllInChildren<Net::Identity>(Inactive::Include)) {
        if (!identity->IsServer()) continue;
        Node& source = identity->GetNode();
        std::vector<Ref<IGrabable>> items = Presenter().HeldBy(source);
        for (const Hold& hold : _grabsUnderWay)
            if (hold.source == &source) items.push_back(Item<IGrabable>(hold.item));
        for (const Ref<IGrabable>& item : items)
            if (item)
                RelayThrow(item->Id(), source,
                           Capture(FrameOf(Presenter()), item->Transform(), Presenter().ScaleTransform(item), {}, {}));
    }
}

// Every member.

void NetworkInteractionPresenter::LoadModel(Models::InteractionModel model) {
    if (Presenter().LoadModelOnStart())
        Presenter().LoadModel(std::move(model));
    else
        Presenter().SetModelToLoad(std::move(model));
}

void NetworkInteractionPresenter::LoadRoomModel(Models::InteractionModel model) {
    // Ant mode may have enlarged the host's frame, and not yet this member's, or the other way round.
    LoadModel(FromRoom(FrameOf(Presenter()), std::move(model)));
}

void NetworkInteractionPresenter::ToggleGaze(Id id, bool value) {
    // A joiner may hear of a gaze before it has loaded what it rests on.
    if (!Presenter().ModelLoaded()) {
        int& pending = _pendingGazes[id];
        pending = std::max(pending + (value ? 1 : -1), 0);
        if (pending == 0) _pendingGazes.erase(id);
        return;
    }
    if (const auto item = Item<IGazeable>(id)) Presenter().ToggleGaze(item, value);
}

void NetworkInteractionPresenter::ToggleTouch(Id id, bool value) {
    if (const auto item = Item<ITouchable>(id)) Presenter().ToggleTouch(item, value);
}

// An item comes with the part of the body that holds it, which a member still making the room's changes of the body
// may not have loaded yet: the teacher pulls a structure of the body just switched to, which a student is still
// loading.

void NetworkInteractionPresenter::WhenKnown(Id id, std::function<void()> change) {
    auto made = [this, id, change = std::move(change)]() mutable {
        const bool behind = std::ranges::any_of(_waiting, [id](const auto& waiting) { return waiting.first == id; });
        if (!behind && (Item<IPickable>(id) || !_setup.itemsOnTheirWay || !_setup.itemsOnTheirWay())) return change();
        _waiting.emplace_back(id, std::move(change));
    };
    if (_setup.afterEarlierChanges)
        _setup.afterEarlierChanges(std::move(made));
    else
        made();
}

bool NetworkInteractionPresenter::PutAway(Id id) const {
    return _setup.putAway && _setup.putAway(id);
}

void NetworkInteractionPresenter::MakeWaitingChanges() {
    if (_waiting.empty()) return;
    const bool coming = _setup.itemsOnTheirWay && _setup.itemsOnTheirWay();
    for (auto& [id, change] : std::exchange(_waiting, {}))
        if (Item<IPickable>(id))
            change();
        else if (coming)
            _waiting.emplace_back(id, std::move(change));
}

void NetworkInteractionPresenter::Accio(Vec3 position, Id id, bool resetScale, std::uint8_t accioId,
                                        std::int32_t requester) {
    const bool mine = requester == _serverConnectionId;
    WhenKnown(id, [=, this] {
        if (const auto item = Item<IPickable>(id); item && IsFinite(position) && !PutAway(id))
            Presenter().Accio(item, FrameOf(Presenter()).PointFromRoom(position), mine ? accioId : 0, mine, resetScale);
    });
}

void NetworkInteractionPresenter::Grab(Id id, const Ref<Node>& source, bool snap, bool resetScale, Vec3 inHandPosition,
                                       Quat inHandRotation) {
    WhenKnown(id, [=, this] {
        if (const auto done = std::ranges::find(_grabsUnderWay, id, &Hold::item); done != _grabsUnderWay.end())
            _grabsUnderWay.erase(done);
        const Ref<IGrabable> item = Item<IGrabable>(id);
        if (!item || !source || PutAway(id)) return;
        CatchUpPoses(*source);
        const bool sound = IsFinite(inHandPosition) && IsRotation(inHandRotation);
        Presenter().Grab(item, *source, snap, resetScale,
                         sound ? std::optional<Pose>({inHandPosition, inHandRotation}) : std::nullopt);
    });
}

void NetworkInteractionPresenter::Throw(Id id, const Ref<Node>& source, const ThrowData& data) {
    WhenKnown(id, [=, this] {
        const Ref<IGrabable> item = Item<IGrabable>(id);
        if (!item || !IsSound(data)) return;
        // The hand went before this member came to its release, and dropped the item as it went: the item still
        // comes to rest where the room has it, unless someone has taken it since.
        if (!source) {
            if (item->IsPicked() && item->GrabCount() == 0) Place(item, data);
            return;
        }
        // A grab that the server passed on may still have come to nothing, as that of a third hand does.
        if (OnlyOthersHold(item, *source)) return;
        if (item->IsPicked()) Place(item, data);
        Presenter().Throw(item, *source, data.AngularVelocity, data.Velocity);
    });
}

void NetworkInteractionPresenter::Place(const Ref<IGrabable>& item, const ThrowData& data) {
    const RoomFrame room = FrameOf(Presenter());
    if (const Ref<Node> pivot = Presenter().ScaleTransform(item))
        pivot->SetPosition(room.PointFromRoom(data.ScaleTransformPosition))
            .SetLocalScale(data.ScaleTransformScale * room.Scale());
    Node& node = item->Transform();
    node.SetPose({room.PointFromRoom(data.ItemPosition), room.RotationFromRoom(data.ItemRotation)});
    const Vec3 parent = node.Parent() ? node.Parent()->Scale() : Vec3(1);
    node.SetLocalScale(data.ItemScale * room.Scale() / parent);
}

void NetworkInteractionPresenter::MoveItem(Id id, Vec3 position, Quat rotation, float duration) {
    WhenKnown(id, [=, this] {
        if (const auto item = Item<IPickable>(id);
            item && IsFinite(position) && IsRotation(rotation) && IsDuration(duration) && !PutAway(id))
            Presenter().MoveItem(item, FrameOf(Presenter()).PointFromRoom(position),
                                 FrameOf(Presenter()).RotationFromRoom(rotation), Seconds(duration));
    });
}

void NetworkInteractionPresenter::ReturnItem(Id id, float duration) {
    WhenKnown(id, [=, this] {
        if (const auto item = Item<IPickable>(id); item && IsDuration(duration)) item->OnReturn(Seconds(duration));
    });
}

} // namespace Networking
