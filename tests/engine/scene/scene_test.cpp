/*
 * Pins down the order in which a world calls its hooks, and how nodes behave when they are
 * destroyed, reparented or moved. Witness components write a line per hook into the fixture's
 * journal, and tests drain it and compare the exact sequence. Steps and flushes are called by
 * hand, so a line appearing early or twice shows up as a difference. A last test covers layer
 * names.
 */
#include "engine/scene/layer_names.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

using testing::ElementsAre;
using Testing::Near;

namespace {

using Journal = std::vector<std::string>;

struct INamed {
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};

class Witness final : public Component, public INamed {
public:
    struct Setup {
        Journal* journal;
    };
    // Asks for pose changes to be reported; the journal is borrowed and has to outlive the
    // component.
    explicit Witness(Setup setup) : _journal(*setup.journal) { WatchPose(); }
    std::string Name() const override { return GetNode().Name(); }

private:
    void Note(const std::string& hook) { _journal.push_back(Name() + " " + hook); }
    void OnCreate() override { Note(fmt::format("create, finds {}", FindAll<INamed>().size())); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnPoseChanged() override { Note("moved"); }
    void OnDisable() override { Note("disable"); }
    void OnQuit() override { Note("quit"); }
    void OnDestroy() override { Note("destroy"); }

    Journal& _journal;
};

struct SceneTest : Testing::WorldTest {
    // The journal belongs to this struct and would be destroyed before the base class's world,
    // whose dying witnesses still write to it. So the world has to go first.
    void TearDown() override { world.reset(); }
    Witness& AddWitness(Node& node) { return node.Add<Witness>({.journal = &journal}); }
    // Empties the journal as it returns it, so the next check sees only what came after.
    Journal Drain() { return std::exchange(journal, {}); }
    Journal journal;
};

} // namespace

TEST_F(SceneTest, ASceneIsBuiltInertAndThenWokenInOrder) {
    Ref<Node> sleeper;
    world->RegisterScene("Room", [&](Scene& scene) {
        AddWitness(scene.AddNode("a"));
        sleeper = AddWitness(scene.AddNode("sleeper")).GetNode().SetActive(false);
        AddWitness(scene.AddNode("b"));
    });
    world->SceneLoaded().Subscribe([&](const LoadedScene& scene) { journal.push_back(scene.name); });
    Await(world->LoadScene("Room"));
    // The first create hook already finds 2, so the whole scene stands before any hook runs. The
    // inactive sleeper is neither counted nor woken, and the load is announced before the first
    // frame.
    EXPECT_THAT(Drain(), ElementsAre("a create, finds 2", "a enable", "b create, finds 2", "b enable", "Room",
                                     "a first", "b first"));
    EXPECT_EQ(FindAll<INamed>(Inactive::Include).size(), 3u);

    // The repeated activation must add no second pair of lines.
    sleeper->SetActive(true).SetActive(true).KeepAcrossScenes();
    EXPECT_THAT(Drain(), ElementsAre("sleeper create, finds 3", "sleeper enable"));

    world->RegisterScene("Empty", [](Scene&) {});
    Await(world->LoadScene("Empty"));
    // The old scene is disabled as a whole before any of it is destroyed. The sleeper was kept,
    // and its first-frame hook waited for the frame that ran during this load.
    EXPECT_THAT(Drain(), ElementsAre("a disable", "b disable", "a destroy", "b destroy", "Empty", "sleeper first"));
    EXPECT_THROW(Await(world->LoadScene("Nowhere")), std::invalid_argument);

    world.reset();
    EXPECT_THAT(Drain(), ElementsAre("sleeper quit", "sleeper disable", "sleeper destroy"));
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndReferencesNotice) {
    Node& parent = NewNode("parent");
    const Ref<INamed> child = AddWitness(parent.AddChild("child"));
    const std::unordered_set<Ref<INamed>> keys{child};

    parent.Destroy();
    EXPECT_EQ(child->Name(), "child");
    RunFrames();
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Name(), DeadReference);
    // A key must still be found after its target has died, so hash and equality cannot depend on
    // the living object.
    EXPECT_TRUE(keys.contains(child));
    EXPECT_FALSE(Find<INamed>());
    EXPECT_EQ(world->NodeCount(), 0u);
}

TEST_F(SceneTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnFrame() override { throw std::runtime_error("stumbled"); }
    };
    struct Counter : Component {
        void OnFrame() override { ++frames; }
        void OnPhysicsStep() override { ++steps; }
        int frames = 0, steps = 0;
    };
    Testing::ExpectError("Thrower on \"node\": stumbled");
    Node& node = NewNode("node");
    node.Add<Thrower>();
    const Counter& counter = node.Add<Counter>();

    world->Step(100ms);
    Time::SetScale(0);
    world->Step(100ms);
    // Time scale 0 still runs the frame but takes no physics step: the 5 steps are from the first
    // 100 ms, at 20 ms each.
    EXPECT_EQ(counter.frames, 2);
    EXPECT_EQ(counter.steps, 5);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndSurvivesScaleZero) {
    Node& giant = NewNode("giant").SetPosition({1, 2, 3}).SetEulerAngles({10, 70, 0}).SetLocalScale(40);
    Node& item = NewNode("item").SetPosition({0, 1, 0}).SetEulerAngles({0, 30, 0}).SetLocalScale({1, 2, 3});

    item.SetParent(giant);
    EXPECT_THAT(item.Position(), Near(Vec3(0, 1, 0)));
    EXPECT_THAT(item.Scale(), Near(Vec3(1, 2, 3)));
    EXPECT_THAT(item.EulerAngles(), Near(Vec3(0, 30, 0), 1e-3f));
    // The item is already below the giant, so this would close a loop.
    EXPECT_THROW(giant.SetParent(item), std::invalid_argument);

    giant.SetLocalScale(80);
    // The item's offset from the giant, (-1, -1, -3), doubles with the scale to (-2, -2, -6);
    // added to (1, 2, 3) that gives (-1, 0, -3).
    EXPECT_THAT(item.Position(), Near(Vec3(-1, 0, -3)));

    // A parent scaled to zero cannot be inverted, so the world pose cannot be kept; what matters
    // is that no infinity or NaN gets in.
    item.SetParent(NewNode("flat").SetLocalScale(0));
    EXPECT_TRUE(IsFinite(item.LocalPosition()) && IsFinite(item.LocalScale()));
}

TEST_F(SceneTest, PoseWatchersHearOnceOfManyMovesAboveThem) {
    Node& top = NewNode("top");
    Node& leaf = AddWitness(top.AddChild("middle").AddChild("leaf")).GetNode();
    // Throws away the lines from creation and enabling.
    Drain();

    top.SetPosition({1, 0, 0}).SetPosition({2, 0, 0});
    leaf.SetLocalScale(2);
    world->FlushPoseChanges();
    // A second flush with no move in between must report nothing.
    world->FlushPoseChanges();
    EXPECT_THAT(Drain(), ElementsAre("leaf moved"));

    leaf.SetParent(NewNode("other"));
    world->FlushPoseChanges();
    top.SetPosition({3, 0, 0});
    world->FlushPoseChanges();
    // The one line is for the change of parent. Moving the former ancestor afterwards must no
    // longer reach the leaf.
    EXPECT_THAT(Drain(), ElementsAre("leaf moved"));
}

namespace Testing {
namespace {

TEST(Layers, NamesFindTheirLayerAndBack) {
    EXPECT_EQ(LayerNamed("Camera"), Layer::Head);
    EXPECT_EQ(LayerNamed("UI"), Layer::Ui);
    EXPECT_EQ(LayerNamed("camera"), std::nullopt);
    // The round trip needs layers numbered from 0 without gaps and no name used twice.
    for (std::size_t index = 0; index < LayerNames.size(); ++index)
        EXPECT_EQ(LayerNamed(NameOf(Layer(index))), Layer(index));
}

} // namespace
} // namespace Testing
