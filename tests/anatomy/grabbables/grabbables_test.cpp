/*
 * Drives grabbable objects through the calls that gazing, picking, holding and throwing would
 * make, then lets simulated time pass and looks at colours, recorded throws and surviving objects.
 * The fixture supplies a box renderer, a dispenser and one gaze and hold sequence that two kinds
 * of item share.
 */
#include "anatomy/grabbables/grabable_item_behaviour.h"
#include "anatomy/grabbables/grabable_view.h"
#include "anatomy/grabbables/instantiate_grabable_object.h"
#include "anatomy/grabbables/throwable_reference_behaviour.h"
#include "anatomy/slicing/slice_plane.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/application_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

class Grabbables : public ApplicationTest {
protected:
    static MeshRenderer& AddBox(Node& node) {
        return node.Add<MeshRenderer>(Primitives::Box(), Material::Lit(Colors::White));
    }
    static void BuildDispenser(Node& node) {
        AddBox(node);
        node.Add<BoxCollider>();
        // The builder names itself as the replacement, so the object left in place of a taken one
        // is again a full dispenser.
        node.Add<Views::InstantiateGrabableObject>({.item = {.isSimple = true}, .replacement = BuildDispenser});
    }

    // Takes any item with the gaze and hold calls, so the grabable item and the slice plane are
    // held to the same rule. The renderer must be the one that the item colours.
    void ExpectLitOnlyWhilePointedAtAndFree(auto& item, const MeshRenderer& renderer) {
        const auto lit = [&] {
            // The colour is read only after 400 ms, which gives a gradual change time to finish.
            RunFor(400ms);
            return renderer.SharedMaterial()->Color() == Colors::Red;
        };
        // A gaze that ends before one began must not count. With a plain counter the four calls
        // would end at -1 + 1 + 1 - 1 = 0 and the item would be dark, but one gaze is still on it.
        item.OnGazeOff();
        item.OnGazeOn();
        item.OnGazeOn();
        item.OnGazeOff();
        EXPECT_TRUE(lit());
        item.OnHoldStarted();
        EXPECT_FALSE(lit());
        // The gaze never left during the hold, so letting go lights the item again without a new
        // OnGazeOn.
        item.OnHoldCompleted();
        EXPECT_TRUE(lit());
        item.OnGazeOff();
        EXPECT_FALSE(lit());
    }
};

TEST_F(Grabbables, LightUpWhilePointedAtAndFree) {
    Node& light = NewNode("Light");
    MeshRenderer& renderer = AddBox(light);
    auto& view = light.Add<Views::GrabableViewBehaviour>({renderer, Colors::White, Colors::Red});
    ExpectLitOnlyWhilePointedAtAndFree(light.Add<Views::GrabableItemBehaviour>({.grabableView = view}), renderer);

    Node& plane = NewNode("Plane");
    MeshRenderer& pane = AddBox(plane);
    ExpectLitOnlyWhilePointedAtAndFree(plane.Add<Views::SlicePlane>({pane, Colors::Red}), pane);
}

TEST_F(Grabbables, AReferencePassesAThrowOnAndDiesWithItsTarget) {
    auto& target = NewNode("Volume").Add<Views::ThrowableObject>();
    auto& handle = NewNode("Handle").Add<VR::Views::ThrowableReferenceBehaviour>();
    // The same target fills all three roles that the handle refers to.
    handle.Initialize(target, target, target);
    const Recorder throws(target.OnThrowAsObservable());
    handle.OnThrow({1, 0, 0}, {0, 2, 0});
    EXPECT_THAT(throws.values, testing::ElementsAre(testing::FieldsAre(Vec3(1, 0, 0), Vec3(0, 2, 0))));

    target.Destroy();
    // The handle goes in the frames after its target does, not within the Destroy call.
    RunFrames();
    EXPECT_FALSE(handle.Exists());
}

TEST_F(Grabbables, ADispensedCopyLastsWhileItIsHeldOrLookedAt) {
    const auto taken = Instantiate("Dispenser", BuildDispenser).Get<Views::InstantiateGrabableObject>();
    Views::IGazeable& gazeable = *taken;
    taken->OnPick();
    // A second pick of the same copy must not dispense again: the taken one and a single
    // replacement make two.
    taken->OnPick();
    EXPECT_EQ(FindAll<Views::InstantiateGrabableObject>().size(), 2);

    gazeable.OnGazeOn();
    // The hold starts before the gaze ends, and below the gaze returns before the hold ends. The
    // copy is thus never without both, and outlives two waits of 6 s.
    taken->OnHoldStarted();
    gazeable.OnGazeOff();
    RunFor(6s);
    gazeable.OnGazeOn();
    taken->OnHoldCompleted();
    RunFor(6s);
    ASSERT_TRUE(taken);

    gazeable.OnGazeOff();
    RunFor(6s);
    // With neither gaze nor hold the copy is gone within 6 s, and the reference to it tests false.
    // The one left is the replacement.
    EXPECT_FALSE(taken);
    EXPECT_EQ(FindAll<Views::InstantiateGrabableObject>().size(), 1);
}

} // namespace
} // namespace Testing
