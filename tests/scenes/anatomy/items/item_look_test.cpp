/*
 * Checks which structures of a small box body are drawn, catch rays or can be grabbed, and which
 * material each effect leaves on them. The tests switch an effect on one item or on the whole
 * torso, let a fade run out where it matters, and read the renderer's shared material. An item is
 * back to normal when that material is its original one again. Two tests render a picture and
 * compare pixels instead.
 */
#include "anatomy/ant_mode/ant_mode_handler.h"
#include "anatomy/items/subpart_instance.h"
#include "foundation/visual/shader_props.h"
#include "small_body_test.h"
#include "support/picture_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using ItemLook = SmallBodyTest;

TEST_F(ItemLook, ProviderMakesEachViewOnceAndForgetsItOnRelease) {
    EXPECT_EQ(provider.GetInstance(BoxParts::Torso), torso);
    EXPECT_EQ(torso->SceneObject().Parent()->Name(), "UniversityMale/Skeletal");
    EXPECT_EQ(objects.GetObject<ItemView>(BoxParts::FirstId), &Item("femur"));
    EXPECT_FALSE(torso->GetInstance("mandible"));
    // Being drawn and being grabbable are separate: the thumb, a Leaf under a DetailPart, can be
    // grabbed while undrawn, and the foramen, a Hole, is drawn but cannot be grabbed.
    for (const auto& [name, drawn, grabbable] : {std::tuple{"femur", true, true},
                                                 {"thumb", false, true},
                                                 {"manubrium", false, false},
                                                 {"foramen", true, false}}) {
        EXPECT_EQ(IsDrawn(Item(name)), drawn) << name;
        EXPECT_EQ(CatchesRays(Item(name)), drawn) << name;
        EXPECT_EQ(Item(name).GrabEnabled(), grabbable) << name;
    }

    provider.ReleaseInstances({BoxParts::Torso});
    // The release destroys the collection's node, which turns the fixture's reference false, so
    // Item must not be called from here on.
    EXPECT_FALSE(torso);
    EXPECT_THAT(objects.Objects(), testing::IsEmpty());
}

TEST_F(ItemLook, FadesOutAndBackToItsOwnAlpha) {
    ItemView& membrane = Item("membrane");
    const auto alpha = [&] { return membrane.MeshRenderer().SharedMaterial()->Color().a; };
    const float original = alpha();
    ASSERT_LT(original, 1);

    membrane.SetHidden(true);
    RunFor(100ms);
    // The collider goes at once, the renderer only when the fade has ended.
    EXPECT_TRUE(IsDrawn(membrane) && !CatchesRays(membrane));
    EXPECT_THAT(alpha(), testing::AllOf(testing::Gt(0), testing::Lt(original)));
    membrane.SetLeveled(true);
    RunFor(300ms);
    // Hidden and levelled are separate reasons to be away, and clearing one must not bring the
    // item back while the other stands.
    membrane.SetHidden(false);
    RunFor(400ms);
    EXPECT_FALSE(IsDrawn(membrane)) << "it is still levelled";

    membrane.SetLeveled(false);
    // No frame has run since the call, so the fade in has to start from zero.
    EXPECT_EQ(alpha(), 0);
    RunFor(400ms);
    EXPECT_TRUE(IsDrawn(membrane) && CatchesRays(membrane) && SharesMaterial(membrane));
    EXPECT_EQ(alpha(), original);
}

TEST_F(ItemLook, AnUndrawnItemCatchesNoRaysAfterAFade) {
    for (const bool leveled : {true, false}) {
        // The thumb is undrawn from the start, so the fade in after leveled = false must not
        // switch its collider on.
        Item("thumb").SetLeveled(leveled);
        RunFor(400ms);
    }
    EXPECT_FALSE(CatchesRays(Item("thumb")));
}

TEST_F(ItemLook, HoverTintsInItsBatchAndGivesTheMaterialBack) {
    ItemView& femur = Item("femur");
    femur.OnGazeOn();
    RunFor(400ms);
    EXPECT_EQ(femur.MeshRenderer().SharedMaterial()->Color(), femur.HighlightColor());
    EXPECT_TRUE(femur.MeshRenderer().SharedMaterial()->CanBatchWith(*torso->Material()));

    // The torso fades while the femur is still lit. When the pointer leaves, the femur must take
    // the original material of that moment, with the torso still faded.
    torso->SetFaded(true);
    EXPECT_EQ(ShaderOf(femur), "Anatomy/Fade");
    femur.OnGazeOff();
    RunFor(400ms);
    EXPECT_TRUE(SharesMaterial(femur));
}

TEST_F(ItemLook, HoverKeepsTheTissuesColourAndShadingAndLightsTheOutline) {
    NewNode("Camera").SetPosition({0, 0, 1.8f}).Add<Camera>({.fieldOfView = 60, .background = Colors::Black});
    ItemView& femur = Item("femur");
    femur.GetNode().SetEulerAngles({25, 35, 0});
    RunFrames();
    const auto look = [] {
        const Image picture = Picture();
        return std::pair(PixelAt(picture, {0, 0, 2}), PixelAt(picture, {0.045f, -0.03f, 2}));
    };
    const auto [face, edge] = look();
    femur.OnGazeOn();
    RunFor(400ms);
    const auto [hoveredFace, hoveredEdge] = look();
    EXPECT_THAT(hoveredFace, LooksLike(face.ToColor(), 0.12f)) << "a dye would have painted it the tint's colour";
    EXPECT_GT(hoveredEdge.b - hoveredEdge.r, edge.b - edge.r + 12);
}

TEST_F(ItemLook, InAntModeAnEyeInsideAStructureSeesItsInnerSideShaded) {
    // The eye stands in the middle of the femur, 0.05 from its walls, and so meets them from
    // within.
    NewNode("Camera").SetPosition({0, 0, 2}).Add<Camera>({.fieldOfView = 60, .background = Colors::Black});
    RunFrames();
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Black)) << "the box is seen from outside only";
    Presenters::AntModeHandler::SetInstanceCollections({torso}, true);
    const Color32 inside = Picture().At(32, 32);
    EXPECT_GT(inside.r, 60);
    EXPECT_NE(inside, Picture().At(4, 60)) << "shaded, and not one flat colour";
    Presenters::AntModeHandler::SetInstanceCollections({torso}, false);
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Black));
}

TEST_F(ItemLook, AHighlightOutlastsThePointerAndWaitsForAFade) {
    ItemView& femur = Item("femur");
    femur.OnGazeOn();
    femur.OnGazeOff();
    // The pointer has only just left, and the end of its own effect must not take the highlight
    // away.
    femur.SetHighlighted(true);
    RunFor(400ms);
    EXPECT_EQ(ShaderOf(femur), "Anatomy/Highlight");
    femur.SetHighlighted(false);
    EXPECT_TRUE(SharesMaterial(femur));

    femur.SetLeveled(true);
    femur.SetHighlighted(true);
    // A highlight asked for during a fade is kept back and shown when the fade ends, even on a
    // levelled item.
    EXPECT_EQ(ShaderOf(femur), "Anatomy/Fade");
    RunFor(400ms);
    EXPECT_EQ(ShaderOf(femur), "Anatomy/Highlight");
}

TEST_F(ItemLook, GroupEffectsShowInOneOrderHoweverTheyCameAndALatePartKnowsThePlainLook) {
    using Effect = void (ItemCollection::*)(bool);
    const Effect slice = &ItemCollection::SetSliced, fade = &ItemCollection::SetFaded,
                 highlight = &ItemCollection::SetHighlighted;
    const auto shown = [&] { return ShaderOf(Item("femur")); };
    // A saved look is put back in an order of its own, so it must not matter.
    for (const auto& [first, second, top, left] : {std::tuple{fade, highlight, "Anatomy/Highlight", "Anatomy/Fade"},
                                                   {highlight, fade, "Anatomy/Highlight", "Anatomy/Fade"},
                                                   {fade, slice, "Anatomy/Fade", "Anatomy/Sliced"},
                                                   {slice, fade, "Anatomy/Fade", "Anatomy/Sliced"}}) {
        ((*torso).*first)(true);
        ((*torso).*second)(true);
        // Highlight lies over fade and fade over slice, whichever came first. Clearing the upper
        // effect must uncover the lower: the third row shows Fade, clears it and is left with
        // Sliced.
        EXPECT_EQ(shown(), top);
        ((*torso).*(std::string(top) == "Anatomy/Highlight" ? highlight : fade))(false);
        EXPECT_EQ(shown(), left);
        for (const Effect effect : {slice, fade, highlight}) ((*torso).*effect)(false);
    }
    EXPECT_EQ(shown(), "Anatomy/Opaque");

    torso->SetHighlighted(true);
    torso->SetFaded(true);
    torso->SetHighlighted(false);
    EXPECT_EQ(ShaderOf(Item("femur")), "Anatomy/Fade");

    // The head is first made here, while the torso is faded. Clearing the fade through it must
    // also give the torso its plain looks back.
    provider.GetInstance(BoxParts::Head)->SetFaded(false);
    EXPECT_EQ(ShaderOf(Item("femur")), "Anatomy/Opaque");
    EXPECT_EQ(ShaderOf(Item("membrane")), "Anatomy/Transparent");
    EXPECT_EQ(torso->TransparentMaterial()->RenderQueue(), 3000);
}

TEST_F(ItemLook, ASubpartIsLitUntilItsLastPointerLeaves) {
    ItemView& femur = Item("femur");
    EXPECT_FALSE(Item("hand").HasSubparts());
    EXPECT_FALSE(femur.GetSubpartInstance(Database::SubpartType::SP1, BoxParts::HeadOfFemur));
    const auto head = femur.GetSubpartInstance(Database::SubpartType::SP0, BoxParts::HeadOfFemur);
    EXPECT_EQ(femur.GetSubpartInstance(Database::SubpartType::SP0, BoxParts::HeadOfFemur), head);
    // This is 2^31, one more than a signed 32-bit integer holds, so the id has to stay unsigned.
    EXPECT_EQ(head->Id(), 2147483648u);
    // A region tells of its bone.
    EXPECT_EQ(head->GetDisplayText(),
              "Head\n<color=#add8e6ff>Caput</color>\n\nThere is no description of this structure.");

    femur.OnGazeOn();
    femur.OnGazeOff();
    head->OnGazeOn();
    head->OnGazeOn();
    head->OnGazeOff();
    RunFor(400ms);
    // Two pointers came and one left, so the region is still lit. Its number HeadOfFemur, 128,
    // reaches the shader as a fraction of 255.
    EXPECT_FLOAT_EQ(femur.MeshRenderer().SharedMaterial()->GetFloat(ShaderProps::EmissionThreshold), 128 / 255.f);
    head->OnGazeOff();
    EXPECT_TRUE(SharesMaterial(femur));
}

TEST_F(ItemLook, SaysSoWhenItHasNoDescription) {
    EXPECT_THAT(Item("femur").GetDisplayText(), testing::HasSubstr("Os femur</color>\n\nThere is no description"));
}

} // namespace
} // namespace Testing
