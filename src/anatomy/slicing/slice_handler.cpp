/*
 * Keeps the shaders, the colliders, the structures and the cut faces in step with one movable
 * plane. Starting places the plane, switches on the shown collections and subscribes to changes.
 * From then on a changed arrangement acts at three speeds: the shader globals and the shared plane
 * follow at once, the test for structures that are cut away entirely follows after a batch of
 * frames, and the faces follow once nothing has changed for a while. The set of affected
 * collections says what these updates walk through.
 */
#include "anatomy/slicing/slice_handler.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/items/interactive_anatomy_item_instance_collection.h"
#include "anatomy/slicing/slice_plane.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "foundation/visual/shader_props.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

/// Changes are gathered for so many frames before the structures are tested against the plane.
constexpr int BatchFrames = 20;
// Each change restarts this wait: with changes at 0 and 0.1 seconds, the faces are begun at 0.25.
constexpr Seconds StillTime = 0.15s;

/// How far the box reaches from its centre towards the plane.
float Reach(const Bounds& box, const Plane& plane) {
    // For extents (1, 2, 3) and a normal of (0.6, 0.8, 0) this is 0.6 + 1.6 = 2.2. The absolute
    // values pick the corner that reaches furthest, whichever way the normal points.
    return glm::dot(box.Extents(), glm::abs(plane.normal));
}

// With a reach of 2, a centre at -3 is wholly below and one at -1 straddles. At exactly -2 the box
// only touches the plane, and neither test holds.
bool LiesWhollyBelow(const Bounds& box, const Plane& plane) {
    return plane.DistanceTo(box.Center()) < -Reach(box, plane);
}

bool Straddles(const Bounds& box, const Plane& plane) {
    return std::abs(plane.DistanceTo(box.Center())) < Reach(box, plane);
}

} // namespace

void SliceHandler::OnDestroy() {
    // The flag belongs to the graphics service and not to this component, so it has to be reset
    // when the component goes.
    Service<Graphics>().Globals().SetInt(ShaderProps::SliceEnable, 0);
}

void SliceHandler::StartSlice() {
    if (!_setup.anatomyPresenter) _setup.anatomyPresenter = Find<ISlicedAnatomy>();
    Service<Graphics>().Globals().SetInt(ShaderProps::SliceEnable, 1);

    const Node& start = *_setup.sliceStartPosition;
    PlaneNode().SetParent(start.Parent());
    // The plane must be in place before the collections are switched on below, because each of
    // them is tested against it straight away.
    PlaneNode().SetPose(start.GetPose()).SetLocalScale(start.LocalScale()).SetActive(true);
    *_sharedPlane = CuttingPlane();

    for (const Collection& collection : _setup.anatomyPresenter->ShownCollections()) SetSliceEnabled(collection, true);
    AddListeners();
}

void SliceHandler::EndSlice() {
    // Listeners and pending work go first, so that nothing scheduled earlier sets slicing state or
    // faces again after the cleanup.
    _listeners.Clear();
    _pendingUpdate.Clear();
    _pendingFaces.Clear();
    _cutFaces.Clear();
    Service<Graphics>().Globals().SetInt(ShaderProps::SliceEnable, 0);
    PlaneNode().SetActive(false);
    // The set is emptied before the loop, because SetSliceEnabled erases from it, which would
    // upset an iteration over the member itself. It also means that no other collection is found
    // there to switch a shared material back on.
    for (const Collection& collection : std::exchange(_affectedInstanceCollections, {}))
        SetSliceEnabled(collection, false);
}

void SliceHandler::AddListeners() {
    _listeners.Clear();
    const ISlicedAnatomy& anatomy = *_setup.anatomyPresenter;
    anatomy.InstanceCollectionSetActive()
        .Subscribe([this](const auto& change) {
            // A collection shown during slicing is cut at once, and one that is hidden leaves the
            // affected set.
            SetSliceEnabled(change.first, change.second);
            CloseCutsWhenStill();
        })
        .AddTo(_listeners);
    anatomy.StructureLevelChanged().Subscribe([this] { UpdateSlicedItems(); }).AddTo(_listeners);
    // Last in the frame, so that the cut is where the hand has just put the plane.
    Watch(
        *this, [this] { return CurrentArrangement(); }, Phase::EndOfFrame)
        .Subscribe([this](const Arrangement& arrangement) { OnArrangementChanged(arrangement); })
        .AddTo(_listeners);
}

// Watched for changes at the end of each frame. The exempt items are counted because a structure
// can become exempt, or stop being so, while the plane and the model both rest.
SliceHandler::Arrangement SliceHandler::CurrentArrangement() const {
    Arrangement arrangement{_setup.anatomyPresenter->ContainerNode().GetPose(), PlaneNode().GetPose()};
    for (const Collection& collection : _affectedInstanceCollections)
        if (collection)
            arrangement.exemptItems += std::ranges::count_if(
                collection->GetAllInstances(), [](const auto& item) { return item && !item->SliceAllowed(); });
    return arrangement;
}

void SliceHandler::OnArrangementChanged(const Arrangement& arrangement) {
    UpdateShaderProperties();
    *_sharedPlane = CuttingPlane();
    // Compares with the previous arrangement, so it must run before that is overwritten. If only
    // the number of exempt items changed, the present faces still fit the plane and stay until the
    // next build.
    if (arrangement.plane != _arrangement.plane || arrangement.container != _arrangement.container) _cutFaces.Clear();
    _arrangement = arrangement;
    CloseCutsWhenStill();
    // A pending update is not restarted by further changes, so a plane in constant motion cannot
    // put it off. It reads the plane when it runs and so uses the latest position.
    if (!_pendingUpdate)
        _pendingUpdate = EveryFrame().Skip(BatchFrames - 1).First().Subscribe([this] { UpdateSlicedItems(); });
}

void SliceHandler::CloseCutsWhenStill() {
    // Assigning replaces the timer that was pending, unlike the batch above, so the faces wait
    // until movement has ended.
    _pendingFaces = Timer(StillTime).Subscribe([this] {
        const Plane plane = CuttingPlane();
        std::vector<CutFaces::Item> cut;
        for (const Collection& collection : _affectedInstanceCollections) {
            if (!collection) continue;
            // The box test only narrows the choice: a mesh can miss the plane although its box
            // straddles it, and then its face comes out as null.
            std::ranges::copy_if(collection->GetAllInstances(), std::back_inserter(cut), [&](const auto& item) {
                const MeshRenderer& renderer = item->MeshRenderer();
                return item->SliceAllowed() && renderer.IsEnabled() && Straddles(renderer.WorldBounds(), plane);
            });
        }
        _cutFaces.Build(std::move(cut), plane);
    });
}

void SliceHandler::SetSliceEnabled(const Collection& collection, bool value) {
    if (!collection) return;
    const Plane plane = CuttingPlane();
    collection->SetSliced(value);
    for (const auto& item : collection->GetAllInstances()) {
        // The items share one plane object, so later moves reach them by writing to it, without
        // visiting each item.
        item->SetSlicePlane(_sharedPlane);
        item->SetSliceEnabled(value);
        // Switching on tests the item now instead of waiting for a batch; switching off brings
        // back those that were cut away entirely.
        value ? UpdateSlicedItem(*item, plane) : item->SetCompletelySliced(false);
    }
    if (value) {
        _affectedInstanceCollections.insert(collection);
        return;
    }
    // Must come before the loop below, or the collection would match its own material and be set
    // to sliced again.
    _affectedInstanceCollections.erase(collection);
    // The parts of a group share their materials, and the others may still be shown.
    for (const Collection& other : _affectedInstanceCollections)
        if (other && other->Material() == collection->Material()) other->SetSliced(true);
}

void SliceHandler::UpdateSlicedItems() {
    const Plane plane = CuttingPlane();
    for (const Collection& collection : _affectedInstanceCollections)
        if (collection)
            for (const auto& item : collection->GetAllInstances()) UpdateSlicedItem(*item, plane);
}

// Exempt items keep the state they have. For the others both the item's position and its whole box
// must lie below the plane, so a structure that is only partly cut stays switched on.
void SliceHandler::UpdateSlicedItem(VR::Views::ISliceable& item, const Plane& plane) {
    if (!item.SliceAllowed()) return;
    // The cut has no edges, so the test is against the whole plane and not against the frame that shows it.
    item.SetCompletelySliced(plane.DistanceTo(item.Transform().Position()) < 0 &&
                             LiesWhollyBelow(item.MeshRenderer().WorldBounds(), plane));
}

void SliceHandler::UpdateShaderProperties() {
    const Plane plane = CuttingPlane();
    PropertyBlock& globals = Service<Graphics>().Globals();
    globals.SetVector(ShaderProps::PlanePoint, Vec4(plane.point, 0));
    globals.SetVector(ShaderProps::PlaneNormal, Vec4(plane.normal, 0));
}

Node& SliceHandler::PlaneNode() const {
    return _setup.slicePlane->GetNode();
}

// The normal is the node's up direction, so turning the plane over swaps the side that is removed.
Plane SliceHandler::CuttingPlane() const {
    return {.point = PlaneNode().Position(), .normal = PlaneNode().Up()};
}
