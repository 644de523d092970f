/*
 * Drives the label handler by its two kinds of request: one that follows a pointer and makes a
 * label only after the pointer has rested, and one that labels an item or a node directly. The
 * tests place bare labelable things before the player's eyes, let frames run so that labels
 * appear, fade and move, and read back the texts of the label objects in the scene.
 */
#include "anatomy/labels/ant_man_label.h"
#include "anatomy/labels/label_handler.h"
#include "anatomy/labels/label_object.h"
#include "anatomy/model/reactive_ui_model.h"
#include "anatomy/presentation/info_display.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "support/anatomy_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using namespace Labels;

// The Latin name is the same for each thing and differs from the node names used here, so a text
// shows which language was taken.
struct Thing final : Views::InteractiveObject, ILabelable {
    Node& Transform() const override { return GetNode(); }
    std::string Name() const override { return GetNode().Name(); }
    std::string NameLat() const override { return "Res"; }
};

struct Switches final : Component, VR::Models::IUiModelSource, IInfoDisplay {
    VR::Models::ReactiveUiModel model;
    bool latin = false;

    VR::Models::ReactiveUiModel& UiModel() override { return model; }
    void DisplayInfo(std::string) override {}
    bool LatEnabled() const override { return latin; }
};

/// The player stands at the origin and looks along +z.
class LabelsTest : public Testing::AnatomyTest {
protected:
    LabelsTest() {
        Scenes::AddPlayerRig(world->ActiveScene());
        RunFrames(2);
    }

    Thing& AddThing(std::string name, Vec3 fromEyes = {0, 0, 2}) {
        auto& thing =
            NewNode(std::move(name)).SetPosition(Camera::Main()->GetNode().Position() + fromEyes).Add<Thing>();
        // Ids count from 1 in each test, which is why a test can name its first thing's label by
        // the number 1.
        thing.SetId(++lastId);
        return thing;
    }
    void PointAt(Ref<Thing> thing, bool antMode = false) {
        pointed = thing;
        // Both properties are read when the handler needs them, not now. The target comes from the
        // field pointed, so a test can move the pointer on without a new request; the position
        // stays bound to this call's thing and is zero for none.
        labels.CreateLabel(
            Common::ReadOnlyProperty<Ref<ILabelable>>([this] { return pointed; }),
            Common::ReadOnlyProperty<Vec3>([thing] { return thing ? thing->GetNode().Position() : Vec3(); }), antMode);
    }
    // Asks directly, so there is no pause to wait out. For a thing that still has its label, the
    // same object comes back.
    LabelObject& Label(Thing& thing) {
        labels.CreateLabel(thing, thing.GetNode().Position());
        RunFrames(2);
        return *thing.GetNode().GetInChildren<LabelEmptyObject>()->Source();
    }
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& label : FindAll<LabelObject>()) texts.push_back(label->WorldText()->GetText());
        return texts;
    }

    // Field initialisers run before this class's constructor body, so the handler must already
    // exist when the base fixture is done.
    LabelHandler& labels = *LabelHandler::Instance();
    Switches& switches = NewNode("Switches").Add<Switches>();
    Ref<ILabelable> pointed;
    std::uint32_t lastId = 0;
};

using testing::ElementsAre;

TEST_F(LabelsTest, OnlyARestingPointerLabels) {
    Thing &first = AddThing("First"), &second = AddThing("Second");
    PointAt(first);
    RunFor(200ms);
    PointAt(second);
    RunFor(200ms);
    // The request for Second is still waiting. It must notice that the pointer is elsewhere by the
    // time its pause is over, and make no label.
    pointed = first; // Without a request.
    RunFor(1s);
    EXPECT_THAT(Shown(), ElementsAre());

    PointAt(second);
    // Here 300 ms are enough, while the 200 ms above were not.
    RunFor(300ms);
    EXPECT_THAT(Shown(), ElementsAre("Second"));
}

TEST_F(LabelsTest, OthersFadeUnlessInUseAndComeBackWhenPointedAtAgain) {
    Thing &held = AddThing("Held"), &left = AddThing("Left"), &again = AddThing("Again");
    held.OnHoldStarted();
    Label(held);
    const LabelObject& restored = Label(again);
    RunFor(1s);
    Label(left);
    RunFor(300ms);
    // Labelling Left has set the label of Again fading. Held is in use and stays out of this.
    ASSERT_LT(restored.WorldText()->Alpha(), 0.9f);

    EXPECT_EQ(&Label(again), &restored);
    RunFor(1s);
    EXPECT_THAT(Shown(), ElementsAre("Held", "Again"));
    EXPECT_EQ(restored.WorldText()->Alpha(), 1);
    EXPECT_EQ(left.GetNode().ChildCount(), 0);
}

TEST_F(LabelsTest, ALabelGoesWithItsItemAndFreesTheId) {
    Thing& thing = AddThing("Gone");
    Label(thing);
    // The removal is due in 0.7 s, but the item is destroyed first, and three frames later its id
    // must be free.
    labels.RemoveLabel(1, 0.7s);
    thing.GetNode().Destroy();
    RunFrames(3);
    EXPECT_FALSE(labels.IsLabel(1));

    Thing& heir = AddThing("Heir");
    heir.SetId(1);
    Label(heir);
    // Runs past the 0.7 s of the old removal, which must not take the label that now has the same
    // id.
    RunFor(1s);
    EXPECT_THAT(Shown(), ElementsAre("Heir"));
}

TEST_F(LabelsTest, FollowsWithItsSizeBoundedAndTheLineFromTheNearerCorner) {
    Thing& thing = AddThing("Thing");
    const LabelObject& label = Label(thing);
    const auto expectNearerCornerFirst = [&] {
        const auto& points = label.Line().Points();
        EXPECT_EQ(points[0], label.Label().EmptyChild->Position());
        // The line begins at the label's anchor and has to reach the corner closer to it before
        // the other one.
        EXPECT_LT(glm::distance(points[0], points[1]), glm::distance(points[0], points[2]));
    };
    expectNearerCornerFirst();

    const Vec3 eyes = Camera::Main()->GetNode().Position();
    // At 0.2 m the size stops at its lower bound of 24, and at 10 m at its upper bound of 192.
    for (const auto& [distance, size] : {std::pair(0.2f, 24.f), {10.f, 192.f}}) {
        thing.GetNode().SetPosition(eyes + Vec3(0, 0, distance));
        RunFor(500ms);
        EXPECT_EQ(label.WorldText()->FontSize(), size);
    }
    Camera::Main()->GetNode().SetEulerAngles({0, 180, 0}); // Left and right change places.
    RunFor(500ms);
    expectNearerCornerFirst();
}

TEST_F(LabelsTest, ALongNameAtTheEdgeStaysInTheWindow) {
    const Camera& camera = *Camera::Main();
    for (const Vec3 place : {Vec3(-1.5f, -1.1f, 2), Vec3(1.5f, 1, 2), Vec3(0, 0, 0.1f)}) {
        Ui::Text& text = *Label(AddThing("Distal phalanx of the little finger of the left hand", place)).WorldText();
        for (const Vec2 corner : {text.TextBounds().min, text.TextBounds().max}) {
            const Vec2 pixel = camera.WorldToScreenPoint(text.GetNode().TransformPoint({corner, 0}));
            // Clamping leaves a point inside the window as it is, so equality means inside, and a
            // failure prints both points.
            EXPECT_EQ(pixel, glm::clamp(pixel, Vec2(0), Vec2(camera.PixelSize()))) << place.x;
        }
    }
}

TEST_F(LabelsTest, FollowsTheLatinSwitchAntModeAndTheTeachersSwitch) {
    Thing& thing = AddThing("Thing");
    switches.latin = true;
    PointAt(thing, true);
    RunFor(300ms);
    const Ui::Text& fixed = *labels.AntManLabel()->LabelText();
    EXPECT_TRUE(fixed.IsActiveAndEnabled());
    EXPECT_EQ(fixed.GetText(), "Res");
    // Pointing at nothing must switch the fixed label off again.
    PointAt({}, true);
    RunFor(300ms);
    EXPECT_FALSE(fixed.IsActiveAndEnabled());

    switches.model.LabelsDisabled().SetValue(true);
    labels.CreateLabel(thing, Vec3());
    // With labels disabled, the request for plain text on a node is turned down as well as the one
    // for an item.
    EXPECT_FALSE(labels.CreateLabel(thing.GetNode(), "Plain"));
    EXPECT_THAT(Shown(), ElementsAre());

    switches.model.LabelsDisabled().SetValue(false);
    Label(thing);
    labels.CreateLabel(thing.GetNode(), "Plain");
    EXPECT_THAT(Shown(), ElementsAre("Res", "Plain"));
    labels.UpdateLabelTexts();
    // The update changes the item's label from one name to the other and leaves the label made
    // from plain text alone.
    EXPECT_THAT(Shown(), ElementsAre("Thing", "Plain"));
}

} // namespace
