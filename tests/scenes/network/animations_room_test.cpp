/*
 * Checks that the members of a room play one animation at the same speed and time, whoever gives
 * the command. Furnish registers a lesson with the anatomy and its animations panel and names it
 * as the room's scene. The test then works the panels of host and student in turn, lets the
 * network settle and compares the animators on both sides.
 */
#include "anatomy/animations/animation_item_instance.h"
#include "anatomy/animations/animations_panel_controller.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy_data/current_content.h"
#include "engine/animation/animator.h"
#include "scenes/anatomy/anatomy_setup.h"
#include "scenes/application_node.h"
#include "scenes/network/network_node.h"
#include "scenes/presentation/animations_panel.h"
#include "support/room_test.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;

namespace {

class AnimationsRoom : public Testing::RoomTest {
protected:
    void Furnish() override {
        Service<Database::CurrentContent>().SetFolder(Folders::Share() / "packs/builtin");
        Scenes::EnsureApplicationNode();
        // The panel is attached to the anatomy's container, so the anatomy must be added first.
        World::Current().RegisterScene("Lesson", [](Scene& scene) {
            auto& anatomy = Scenes::AddAnatomy(scene, Scenes::AddSceneServices(scene));
            Scenes::AddAnimationsPanel(scene, anatomy.InteractiveAnatomyContainer());
        });
        Scenes::EnsureNetworkManager().GetSettings().roomScene = "Lesson";
    }

    static AnimationsPanelController& Panel(const Member& member) { return member.The<AnimationsPanelController>(); }
    static Views::UI::InteractiveMenuToggle& Key(const Member& member, const char* name) {
        return *Panel(member).GetNode().FindChild(name)->Get<Views::UI::InteractiveMenuToggle>();
    }
    // Valid only while an animation is chosen, since CurrentAnimation is dereferenced; the test
    // waits for it on both members first.
    static Animator& Playback(const Member& member) { return Panel(member).CurrentAnimation()->Animator(); }
};

TEST_F(AnimationsRoom, EveryMemberPlaysTheSameAtTheSameSpeed) {
    Member &host = Host(), &student = Join();
    const auto expectSpeed = [&](float speed) {
        Settle();
        for (const Member* member : {&host, &student}) EXPECT_EQ(Playback(*member).Speed(), speed);
    };
    Panel(student).SetAnimationPanelActive(true);
    // Even the one who asked has no animation yet: it comes through the room, hence the wait for
    // both members.
    EXPECT_FALSE(Panel(student).CurrentAnimation());
    RunUntil([&] { return Panel(host).CurrentAnimation() && Panel(student).CurrentAnimation(); });
    expectSpeed(1);

    Panel(student).CmdSetAnimationSpeed(2);
    expectSpeed(2);
    Key(host, "Play").SetIsOn(false);
    // The host pauses, which shows as speed 0, and moves to a quarter of the animation; the
    // student's animator must arrive at the same place.
    Panel(host).CmdSetAnimationTime(0.25f);
    expectSpeed(0);
    EXPECT_NEAR(Playback(student).NormalizedTime(), 0.25f, 1e-4f);

    // A speed that is chosen during the pause counts only when the one who chose it plays on.
    Key(student, "Slow").SetClicked(true);
    // The host's own choice is still 2, so its Play brings 2 back for both. The student's Play
    // then brings its Slow, 0.5, to both.
    Key(host, "Play").SetIsOn(true);
    expectSpeed(2);
    Key(student, "Play").SetIsOn(true);
    expectSpeed(0.5f);

    Panel(student).SetAnimationPanelActive(false);
    Settle();
    EXPECT_FALSE(Panel(host).CurrentAnimation());
}

} // namespace
