#include "tutorials/quiz/puzzle_target.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "engine/physics/collider.h"
#include "tutorials/quiz/puzzle_layers.h"
#include "tutorials/quiz/puzzle_round.h"

using namespace Engine;

namespace Testing {

TestItemObject::TestItemObject() {
    SetSynced(false);
    SetTouchEnabled(false);
    SetGrabEnabled(false);
    SetDoubleGrabEnabled(false);
    SetAccioEnabled(false);
}

MeshCollider& TestItemObject::Collider() const {
    return *GetNode().Get<MeshCollider>();
}

void TestItemObject::SetupItem(const Presenters::ItemView& view, PuzzleTest& run) {
    Node& node = GetNode();
    node.SetLocalPosition({}).SetActive(true);
    Collider().SetMesh(view.OriginalMesh());
    // Its hull, which a piece meets as soon as it reaches into it, and a ray wherever the structure is.
    Collider().SetConvex(true);
    Collider().SetTrigger(true);
    Collider().SetEnabled(true);
    node.SetName(std::to_string(view.ItemData().Id));
    node.SetLayer(TargetLayer);
    // Where the structure is, as the structure is.
    node.SetParent(view.Transform().Parent(), Keep::WorldPose);
    node.SetLocalPosition(view.Transform().LocalPosition())
        .SetLocalRotation(view.Transform().LocalRotation())
        .SetLocalScale(view.Transform().LocalScale());
    _puzzleTest = run;
    _gazed = false;
}

void TestItemObject::OnGazeOnFirst() {
    _gazed = true;
    if (_puzzleTest) _puzzleTest->TestItemGazed(this);
}

void TestItemObject::OnGazeOffLast() {
    _gazed = false;
    if (_puzzleTest) _puzzleTest->TestItemGazed(nullptr);
}

} // namespace Testing
