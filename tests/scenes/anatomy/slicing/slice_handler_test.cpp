/*
 * Checks the slicing tool on a small body made of boxes: what is cut away stops catching rays,
 * materials switch between a sliced and an opaque shader, and the cut looks solid in rendered
 * pictures. The tests move the plane's node directly and then run frames, since some effects
 * follow at once and others only after a delay. The femur, a box with sides of 0.1 around z = 2,
 * supplies most of the distances and pixels.
 */
#include "../items/small_body_test.h"
#include "anatomy/slicing/slice_handler.h"
#include "anatomy/slicing/slice_plane.h"
#include "scenes/anatomy/slice_tool.h"
#include "support/picture_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

class Slicing : public SmallBodyTest {
protected:
    /// Cuts away what lies towards -x of `x`, unless `roll` turns it.
    void PlacePlane(float x, float roll = -90) { plane.SetPosition({x, 0, 2}).SetEulerAngles({0, 0, roll}); }

    // Must stay declared before the plane, whose reference is initialized from this handler.
    SliceHandler& slicer = Scenes::AddSliceTool(NewNode("Tools"), {0, 0, 5});
    Node& plane = slicer.SlicePlane()->GetNode();
};

TEST_F(Slicing, SwitchesOffOnlyWhatIsCutAwayEntirely) {
    slicer.SetSliceEnabled(true);
    RunFor(1s);
    PlacePlane(0.04f, -45);
    // Colliders follow the plane with a delay: ten frames are too few, while 22 in total are
    // enough.
    RunFrames(10);
    EXPECT_TRUE(CatchesRays(Item("sternum"))) << "changes are gathered first";
    RunFrames(12);
    EXPECT_FALSE(CatchesRays(Item("sternum")));
    EXPECT_TRUE(CatchesRays(Item("femur"))) << "the plane passes through it";
    EXPECT_TRUE(CatchesRays(Item("hand")));

    // A highlighted structure catches rays even where it is cut away, and this takes effect at
    // once. Removing the highlight has to bring the cut state back.
    Item("sternum").SetHighlighted(true);
    EXPECT_TRUE(CatchesRays(Item("sternum")));
    RunFor(1s);
    Item("sternum").SetHighlighted(false);
    RunFor(1s);
    EXPECT_FALSE(CatchesRays(Item("sternum")));

    slicer.SetSliceEnabled(false);
    // No frame runs in between, so switching off has to restore colliders and shaders immediately.
    EXPECT_TRUE(CatchesRays(Item("sternum")) && !plane.IsActiveSelf());
    EXPECT_EQ(ShaderOf(Item("femur")), "Anatomy/Opaque");
}

TEST_F(Slicing, RaysMeetWhatIsLeftOfACutStructure) {
    const auto distance = [&](Vec3 origin, Vec3 direction) {
        // A miss is reported as -1, which no real hit can return.
        const auto hit = Item("femur").Collider().Raycast({origin, direction}, 10);
        return hit ? hit->distance : -1;
    };
    slicer.SetSliceEnabled(true);
    PlacePlane(0);
    RunFrames();
    EXPECT_EQ(distance({-0.03f, 0.01f, 1}, {0, 0, 1}), -1) << "the half that is gone";
    // The ray starts at z = 1 and the near side of the box is at 1.95, hence 0.95.
    EXPECT_NEAR(distance({0.03f, 0.01f, 1}, {0, 0, 1}), 0.95f, 0.001f) << "the half that stays";
    // From x = -1 the outer side at -0.05 is gone, so the ray runs on to the plane at x = 0, a
    // distance of 1.
    EXPECT_NEAR(distance({-1, 0.01f, 2}, {1, 0, 0}), 1, 0.001f) << "the face of the cut";

    PlacePlane(-0.2f);
    RunFrames();
    // The plane at -0.2 now lies in front of the box and cuts nothing. The ray crosses it after
    // 0.8 and may not stop there, but goes on to the side at -0.05.
    EXPECT_NEAR(distance({-1, 0.01f, 2}, {1, 0, 0}), 0.95f, 0.001f) << "through the plane, to the surface";

    // Puts the cut back into the box, so that switching off is tested while half of it is missing.
    PlacePlane(0);
    RunFrames();
    slicer.SetSliceEnabled(false);
    EXPECT_NEAR(distance({-0.03f, 0.01f, 1}, {0, 0, 1}), 0.95f, 0.001f);
}

TEST_F(Slicing, FollowsThePartsThatComeAndGo) {
    slicer.SetSliceEnabled(true);
    // At x = 3 the whole body lies on the side that is cut away.
    PlacePlane(3);
    const auto head = provider.GetInstance(BoxParts::Head);
    // The head arrives after slicing was switched on and must be treated without waiting for a
    // frame or a move of the plane.
    keeper.setActive.OnNext({head, true});
    EXPECT_TRUE(head->GetInstance("mandible")->IsCompletelySliced());

    keeper.setActive.OnNext({head, false});
    EXPECT_FALSE(head->GetInstance("mandible")->IsCompletelySliced());
    EXPECT_EQ(ShaderOf(Item("femur")), "Anatomy/Sliced") << "the torso shares the head's material";
}

TEST_F(Slicing, AnItemTakenOutIsWholeWithItsParts) {
    slicer.SetSliceEnabled(true);
    PlacePlane(3);
    RunFor(1s);
    // The hand goes to x = 1, still on the cut side of the plane, so it is whole only because it
    // was taken out.
    interaction.MoveItem(Item("hand"), {1, 1, 2}, {1, 0, 0, 0}, 0s);
    keeper.SetDisassembled(Item("hand"), true);
    RunFor(1s);
    EXPECT_TRUE(IsDrawn(Item("thumb")));
    EXPECT_EQ(ShaderOf(Item("thumb")), "Anatomy/Opaque");

    Item("hand").OnReturn(0s);
    RunFor(1s);
    // Back in the body, the hand and its thumb share the common material again and are cut away
    // like the rest.
    EXPECT_TRUE(SharesMaterial(Item("hand")) && SharesMaterial(Item("thumb")) && !IsDrawn(Item("hand")));
}

TEST_F(Slicing, TheCutFollowsAtOnceAndLooksSolid) {
    NewNode("Camera").SetPosition({0, 0, 1.8f}).Add<Camera>({.fieldOfView = 60, .background = Colors::Black});
    slicer.SetSliceEnabled(true);
    PlacePlane(0);
    RunFrames();
    Image picture = Picture();
    // The black background shows where the left half was, while the right half still covers it.
    EXPECT_THAT(PixelAt(picture, {-0.03f, 0, 1.95f}), LooksLike(Colors::Black, 0.1f));
    EXPECT_GT(PixelAt(picture, {0.03f, 0, 1.95f}).r, 100);

    // Through the cut, the box's far wall and its floor have one colour.
    plane.SetEulerAngles({90, 0, 0});
    RunFrames();
    picture = Picture();
    const Color32 wall = PixelAt(picture, {0, 0, 2});
    EXPECT_GT(wall.r, 100);
    // Seen from z = 1.8, the line through this point meets the floor at y = -0.05 near z = 2.03,
    // before the far wall at 2.05. Without the solid look the floor's own shading would show here.
    EXPECT_THAT(PixelAt(picture, {0, -0.044f, 2}), LooksLike(wall.ToColor()));

    // Marks that the far wall carries, such as a shadow baked into it, do not show through the cut, nor in its face.
    MeshRenderer& femur = Item("femur").MeshRenderer();
    MeshData marked = femur.GetMesh()->Data();
    // Old colours go first so that there is exactly one for each vertex: grey for x below 0, white
    // for the rest.
    marked.colors.clear();
    for (const Vec3& position : marked.positions)
        marked.colors.push_back(Color32::From(position.x < 0 ? Color::Hex(0x808080) : Colors::White));
    femur.SetMesh(std::make_shared<Mesh>(std::move(marked)));
    // Looks once right after the change and once after a rest, because both states must give the
    // same even face.
    for (const auto rest : {0ms, 400ms}) {
        RunFor(rest);
        RunFrames();
        picture = Picture();
        EXPECT_THAT(PixelAt(picture, {-0.03f, 0.02f, 2}), LooksLike(PixelAt(picture, {0.03f, 0.02f, 2}).ToColor()))
            << rest.count();
    }
    // Restores the plain box, so that the marks do not affect the comparisons with the wall colour
    // below.
    femur.SetMesh(Primitives::Box(Vec3(0.1f)));
    RunFrames();

    // Something inside the box does not show through, neither while the plane moves nor once it rests; once the plane
    // has passed it, it is seen.
    Node& intruder = NewNode("Intruder").SetPosition({0, 0, 2.03f});
    intruder.Add<MeshRenderer>(Primitives::Box(Vec3(0.02f)), Material::Unlit(Colors::Blue));
    // The intruder reaches from z = 2.02 to 2.04, so all three planes pass in front of it and it
    // must stay covered.
    for (const float z : {2.f, 1.99f, 1.98f}) {
        plane.SetPosition({0, 0, z});
        RunFrames();
        EXPECT_THAT(PixelAt(Picture(), {0, 0, 2}), LooksLike(wall.ToColor())) << z;
    }
    RunFor(400ms);
    EXPECT_THAT(PixelAt(Picture(), {0, 0, 2}), LooksLike(wall.ToColor()));
    // Now the cut face lies at 2.03, behind the intruder's near side at 2.02, which therefore
    // comes into view.
    plane.SetPosition({0, 0, 2.03f});
    RunFrames();
    EXPECT_THAT(PixelAt(Picture(), {0, 0, 2}), LooksLike(Colors::Blue, 0.05f));
}

} // namespace
} // namespace Testing
