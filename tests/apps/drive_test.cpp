/*
 * Runs lines of the driver's script language against a small scene and checks that they reach it
 * as a user's devices would. BuildRange lays out the targets, and Player turns mouse, hand and
 * keys into a status text that later script lines expect. DriveTest holds one driver, one script
 * and the script's output, so successive calls of Run go on in the same application until a line
 * restarts it. Where a line should fail, the tests look at the message of the Drive::Failure
 * instead.
 */
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "engine/assets/png.h"
#include "engine/devices/head_tracking.h"
#include "engine/devices/input.h"
#include "engine/devices/xr.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "support/test_support.h"

using namespace Engine;

namespace {

using testing::HasSubstr, testing::ThrowsMessage;

/// Stands in for the application: it reads the devices as that does, and tells in a text what reached it.
class Player final : public Component {
public:
    Player(Ref<Camera> camera, Ref<Ui::Text> status) : _camera(camera), _status(status) {}

private:
    void OnFrame() override {
        const Input& input = Service<Input>();
        const XrController& hand = Service<Xr>().Controller(Hand::Right);
        if (input.Key(KeyCode::MouseLeft).down) ClickWithMouse(input.MousePosition());
        // exchange stores the new state and returns the old one, and && evaluates its left side
        // first, so this holds only on the frame in which the trigger arrives at 1. A trigger at
        // 0.9 counts as not pulled.
        if (!std::exchange(_pulled, hand.trigger == 1) && _pulled) {
            // The hand's pose is in tracking space. Player sits on the rig, so its own node takes
            // the ray into the world.
            const Pose& pose = hand.tracking.pose;
            Pick({GetNode().TransformPoint(pose.position),
                  GetNode().TransformDirection(pose.rotation * Direction::Forward)});
        }
        // The steps add up over the frames in which the trigger is held: at 1 m/s, half a second
        // moves the node by 0.5 m. A node picked with the mouse stays put, as _pulled is false
        // then.
        if (_picked && _pulled) _picked->SetPosition(_picked->Position() + hand.tracking.velocity * Time::Delta());
        for (const Keystroke& keystroke : input.Typed()) _status->SetText(_status->GetText() + keystroke.text);
        if (input.Key(KeyCode::F1).down) Log::Error("The fuse has blown");
        Look(input);
    }
    void OnPause(bool paused) override { _status->SetText(paused ? "Paused" : "Resumed"); }
    void ClickWithMouse(Vec2 pixel) {
        Ui::PointerEventData pointer;
        pointer.position = pixel;
        std::vector<Ui::RaycastResult> results;
        Ui::EventSystem::Current().RaycastAll(pointer, results);
        // The interface goes first: only a pixel with no interface element under it sends a ray
        // into the scene.
        results.empty() ? Pick(_camera->ScreenPointToRay(pixel)) : Tell(*results[0].node);
    }
    void Pick(const Ray& ray) {
        if (const auto hit = Service<Physics>().Raycast(ray)) Tell(hit->collider->GetNode());
    }
    void Tell(Node& node) {
        _picked = node;
        // The tests expect "Picked Rib" without the tags, so this also checks that the script
        // compares texts as they are read on the screen.
        _status->SetText("Picked <b>" + node.Name() + "</b>");
        // The preference outlives a restart, after which BuildRange shows it as "Last Behind".
        Prefs().SetString("picked", node.Name());
    }
    void Look(const Input& input) {
        const Vec2 mouse = input.MousePosition() / Vec2(input.ScreenSize());
        if (input.Key(KeyCode::R).down) _lookOrigin = mouse;
        if (!input.Key(KeyCode::R).held) return;
        // The offset from where R went down sets a speed, not an angle: a quarter of the screen's
        // width turns the eye by 0.25 * 324 = 81 degrees a second.
        const Vec2 turn = (mouse - _lookOrigin) * 324.f * Time::Delta();
        Node& eye = _camera->GetNode();
        // The sideways turn is applied from the left, about the world's vertical, and the tilt
        // from the right, about the eye's own axis, so that the view does not roll over time.
        eye.SetRotation(Euler(0, turn.x, 0) * eye.Rotation() * Euler(-turn.y, 0, 0));
    }

    Ref<Camera> _camera;
    Ref<Ui::Text> _status;
    Ref<Node> _picked;
    Vec2 _lookOrigin;
    bool _pulled = false;
};

// Returns the caption's text and not the button, so a caller that wants the button goes to the
// parent of the text's node.
Ui::Text& AddButton(Node& canvas, const std::string& name, const std::string& caption, Vec2 position) {
    Node& button = Ui::AddRect(canvas, name, {.size = {200, 60}, .position = position});
    button.Add<Ui::Image>({.color = Colors::Blue, .raycastTarget = true});
    return Ui::AddRect(button, "Caption", Ui::Placement::Fill()).Add<Ui::Text>({.text = caption});
}

void BuildRange(Scene& scene) {
    const auto solid = [&](std::string name, std::shared_ptr<Mesh> mesh, Vec3 position) -> Node& {
        Node& node = scene.AddNode(std::move(name)).SetPosition(position);
        node.Add<MeshCollider>({.mesh = mesh});
        node.Add<MeshRenderer>(mesh, Material::Lit(Colors::Red));
        return node;
    };
    // A rib 4 mm thick, of which only a short arc shows beside the wall.
    solid("Rib", Primitives::Torus(0.3f, 0.002f), {0, 1.5f, 3}).SetEulerAngles({90, 0, 0});
    // The wall spans x from -0.75 to 0.25 and the rib reaches about 0.3, so some 5 cm of the rib
    // stay in view at the right.
    solid("Wall", Primitives::Box({1, 1, 0.02f}), {-0.25f, 1.5f, 2.9f});
    solid("Hidden", Primitives::Sphere(0.05f), {-0.3f, 1.5f, 3.2f});
    solid("Behind", Primitives::Sphere(0.1f), {-2, 2.5f, -2});
    // The chain ends at Jar, so only Jar is inactive. Shelf is active but has no collider, which
    // gives the two a different reason when aiming fails.
    scene.AddNode("Shelf").AddChild("Row").AddChild("Jar").SetActive(false);

    Node& screen = scene.AddNode("Screen");
    screen.Add<Ui::Canvas>({.screenSpace = true});
    Ui::Text& status = AddButton(screen, "Status", "Last " + Prefs().GetString("picked", "none"), {-400, 300});
    AddButton(screen, "Covered", "Covered", {400, 300});
    // Popup lies at Covered's place, is larger and is added later, so it takes the pointer there.
    Ui::AddRect(screen, "Popup", {.size = {300, 100}, .position = {400, 300}}).Add<Ui::Image>({.raycastTarget = true});
    // The group goes on the caption's node, so it is the text "Ghost" that counts as not shown.
    AddButton(screen, "Faded", "Ghost", {0, -300}).GetNode().Add<Ui::CanvasGroup>({.alpha = 0});
    Node& panel = scene.AddNode("Panel").SetPosition({1, 1, 2}).SetLocalScale(0.002f);
    panel.Add<Ui::Canvas>();
    // The hand's ray asks only the physics, so the button needs a collider to be picked by it. At
    // the panel's scale of 0.002 the box is 0.4 m wide and 8 mm thick.
    AddButton(panel, "Start", "Let us\nbegin", {}).GetNode().Parent()->Add<BoxCollider>({.size = {200, 60, 4}});

    // The tracking space is not the world's.
    Node& rig = scene.AddNode("Rig").SetPosition({0.1f, 0, -0.2f}).SetEulerAngles({0, 10, 0});
    Node& head = rig.AddChild("Head").SetLocalPosition({0, 1.6f, 0});
    head.Add<HeadTracking>();
    rig.Add<Player>(head.Add<Camera>(), status);
}

class DriveTest : public testing::Test {
protected:
    void Run(const std::string& text) {
        std::istringstream lines(text);
        script.Run(lines, "test");
    }

    // The scene is registered through an option, which a test can still replace before its first
    // line runs.
    Drive::Driver driver{{.scene = "Range", .prepare = [](World& world) { world.RegisterScene("Range", BuildRange); }}};
    std::ostringstream output;
    Drive::Script script{driver, output};
};

TEST_F(DriveTest, TheMouseReachesThinBonesAndCaptions) {
    // The caption is built with a line break between "us" and "begin", yet is found with a space
    // there.
    Run(R"(click Rib
           expect text "Picked Rib"
           click text "Let us begin"
           expect text "Picked Start"
           click Screen/Status
           type "ň 1"
           expect text containing "Statusň 1"
           expect not reachable Behind
           look Behind
           click Behind
           expect text "Picked Behind"
           restart
           expect text "Last Behind"
           list texts)");
    EXPECT_THAT(output.str(), HasSubstr("\"Let us begin\"  in Panel/Start/Caption"));
    EXPECT_THAT(output.str(), testing::Not(HasSubstr("Ghost")));
}

TEST_F(DriveTest, AHandReachesAndDrags) {
    // The rib starts at a height of 1.5, so the drag by 0.5 ends at 2. Moving the head by 5 along
    // z takes it past the wall, from where nothing covers Hidden.
    Run(R"(device simulated
           click text "Let us begin"
           expect text "Picked Start"
           remember Rib
           drag Rib by 0 0.5 0
           expect text "Picked Rib"
           expect moved Rib by 0.49
           expect not turned Rib
           expect position Rib 0 2 3
           move head by -1.5 0 5
           click Hidden
           expect text "Picked Hidden"
           worn off
           expect text Paused
           worn on
           expect text Resumed)");
}

TEST_F(DriveTest, PosesAsOtherDevices) {
    Run(R"(headset daydream other
           controllers remote
           axis left.touchpad 0.5 -1
           press left.touchpad.touch
           axis gamepad.right 0 0.25
           press GamepadY
           lose right
           focus off)");
    const XrState& xr = Service<Xr>().State();
    EXPECT_EQ(xr.deviceName, "daydream");
    EXPECT_EQ(xr.left.kind, XrControllerKind::Remote);
    EXPECT_EQ(xr.left.touchpad, Vec2(0.5f, -1));
    // The .touch ending lays a finger on the pad without pressing it, so the two states must
    // differ.
    EXPECT_TRUE(xr.left.touched[XrButton::Touchpad] && !xr.left.pressed[XrButton::Touchpad]);
    EXPECT_FALSE(xr.right.connected || xr.inputFocus);
    EXPECT_EQ(Service<Input>().Axis("XboxRightStickY"), 0.25f);
    EXPECT_TRUE(Service<Input>().Button("XboxY").held);
}

TEST_F(DriveTest, AFailedLineNamesItselfAndSaysWhy) {
    // The cases share one application, which must survive each failure. Their order matters for
    // "size 10 10": it is refused because earlier lines have already started the application.
    // "Caption" fits 4 nodes, those of Status, Covered, Faded and Start.
    const std::pair<std::string, std::string> cases[] = {
        {"aim Hidden", "the ray meets Wall"},
        {"aim Behind", "off the screen"},
        {"aim text Covered", "the ray meets Screen/Popup"},
        {"aim text Ghost", "is not shown"},
        {"aim Shelf", "no enabled collider"},
        {"aim Shelf/Jar", "is not active"},
        {"aim Panel/Jar", "there is no node"},
        {"aim structure \"Left wing\"", "no structure"},
        {"expect not active Jra", "no such node"},
        {"expect position Caption 0 0 0", "fits 4 nodes"},
        {"expect scale Panel 1", "it is 0.002"},
        {"wait until active Jar timeout 0.5", "after 0.5 s, it is not active"},
        {"press right.trigger", "device simulated"},
        {"size 10 10", "belongs at the start"},
        {"wait 1 2", "did not expect \"2\""},
        {"type \"abc", "not closed"},
        {"dance", "no command"},
        {"random -1 10", "a whole number"},
    };
    // The comment put first makes each case the second line, so "test:2: " also shows that comment
    // lines are counted.
    for (const auto& [line, reason] : cases)
        EXPECT_THAT([&] { Run("# A comment\n" + line); },
                    ThrowsMessage<Drive::Failure>(AllOf(testing::StartsWith("test:2: " + line), HasSubstr(reason))));
}

TEST_F(DriveTest, ARandomUserKeepsEveryDigitOfItsSeed) {
    // The seed is odd and above 2^24 = 16777216, where a float holds only even numbers: passed
    // through one, it would come out as 20261228.
    Run("random 20261229 0");
    EXPECT_THAT(output.str(), HasSubstr("Seed 20261229:"));
}

TEST_F(DriveTest, FailsOnErrorsThatWereNotAnnouncedOrDidNotCome) {
    Testing::ExpectError("fuse");
    EXPECT_THAT([&] { Run("tap F1"); }, ThrowsMessage<Drive::Failure>(HasSubstr("an error was logged: The fuse")));
    // Player logs only on the frame in which F1 goes down, so the key is released before it is
    // tapped again. The announced "flood" never comes, which only Finish can tell.
    Run("release F1\nexpect-error fuse\ntap F1\nexpect-error flood");
    EXPECT_THAT([&] { driver.Finish(); }, ThrowsMessage<Drive::Failure>(HasSubstr("\"flood\" was not logged")));
}

TEST_F(DriveTest, AFirstSceneThatCannotBeBuiltStopsTheStart) {
    // This must come before the first Run, whose line starts the application and builds the scene.
    driver.Options().prepare = [](World& world) {
        world.RegisterScene("Range", [](Scene&) { throw std::runtime_error("No bricks"); });
    };
    EXPECT_THAT([&] { Run("wait 1"); }, ThrowsMessage<Drive::Failure>(HasSubstr("No bricks")));
    EXPECT_FALSE(driver.IsRunning());
}

TEST_F(DriveTest, SavesWhatTheUserSees) {
    const Testing::TemporaryFolder folder;
    Run(fmt::format("size 160 90\nlook Wall\nscreenshot \"{}\"", (folder / "wall.png").string()));
    const Engine::Image picture = ReadPng(folder / "wall.png");
    EXPECT_EQ(picture.width, 160);
    // The wall is red and the view is turned to it, so the middle of the 160 by 90 picture must be
    // clearly more red than blue.
    EXPECT_GT(picture.At(80, 45).r, picture.At(80, 45).b + 80);
}

} // namespace
