/*
 * Puts a world under random stress from within its own callbacks. Imps act in their hooks, and an
 * act may destroy, move or spawn nodes, load scenes, or set up subscriptions, tweens and tasks
 * that later call back into Act(). The shared Mischief carries the budget that bounds this and the
 * handles that any imp may touch. The test refills the budget before stepping each frame, then
 * lets the world die and compares the count of live subscriptions with the one from before.
 */
#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/node_tweens.h"
#include "engine/tasks/waits.h"
#include "engine/tween/tween.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

// Every hook, handler, tween callback and resumed task does something random and drastic to the world. The sanitizers
// are the judge; on top of that nothing may be called after its owner's death, and nothing may be left over.

namespace {

struct Mischief {
    int budget = 0, acts = 0;
    Subject<> bell;
    std::vector<Tween> tweens;
    std::vector<Subscription> subscriptions;
    CancellationSource cancellation;
};

// Drawing from the world's own generator lets the seed determine the rolls. The argument must not
// be 0, so callers rule out an empty list first.
std::size_t Roll(std::size_t sides) {
    return World::Current().Random()() % sides;
}

class Imp final : public Component {
public:
    static void Spawn(Node& node) {
        node.Add<Imp>();
        node.AddChild("child").Add<Imp>();
    }

private:
    void OnCreate() override { Act(); }
    void OnEnable() override { Act(); }
    void OnFirstFrame() override { Act(); }
    void OnPhysicsStep() override { Act(); }
    void OnFrame() override { Act(); }
    void OnLateFrame() override { Act(); }
    void OnEndOfFrame() override { Act(); }
    void OnDisable() override { Act(); }
    void OnQuit() override { Act(); }
    void OnDestroy() override { Act(); }

    // The Ref is captured beside the raw pointer because only it can tell that the imp has died. A
    // failed assertion returns at once, so Act() is not run on a dead object.
    std::function<void()> Again() {
        return [this, self = Ref(this)] {
            ASSERT_TRUE(self) << "called after its death";
            Act();
        };
    }

    Task<> Linger(Task<> other) {
        // Made before the first wait, while the imp is surely alive. It is kept with the
        // coroutine, so the check after a wait need not touch the imp. The delay is 0 to 60 ms, up
        // to three steps of the test.
        const auto again = Again();
        co_await Delay(Seconds(0.02f * float(Roll(4))), _shared.cancellation.Token());
        again();
        co_await other;
        again();
    }

    void Act() {
        // Acts can set off hooks that act again, so this also ends the recursion. The budget may
        // drop below zero, which does no harm as it is assigned anew, not added to.
        if (_shared.budget-- <= 0) return;
        ++_shared.acts;
        const auto all = FindAll<Imp>(Inactive::Include);
        // One roll in three picks the imp itself, as does an empty search; testing for that first
        // keeps Roll() from dividing by zero.
        Imp& victim = all.empty() || Roll(3) == 0 ? *this : *all[Roll(all.size())];
        Node &node = GetNode(), &other = victim.GetNode();
        const auto listen = [&](const auto& stream) {
            _shared.subscriptions.push_back(stream.Subscribe(Again()).AddTo(Disposable()));
        };
        const auto animate = [&] {
            // Returned by value, because the list may grow and move its elements during further
            // acts.
            return _shared.tweens.emplace_back(
                TweenScale(other, 2, 0.05s).Link(*this).OnStart(Again()).OnComplete(Again()).OnKill(Again()));
        };
        // Picks from the newest tenth, where tweens are likelier to be still running: of 50
        // entries, one from 45 to 49. It is a copy for the same reason as above.
        const Tween tween =
            _shared.tweens.empty() ? Tween() : _shared.tweens[_shared.tweens.size() * (90 + Roll(10)) / 100];
        auto& subscriptions = _shared.subscriptions;

        // The lambdas capture locals by reference, which holds because the chosen one runs before
        // Act() returns. Scene changes are thinned to one roll in nine so that the population can
        // grow. The subscription to dispose of is copied first, since disposing may lead to acts
        // that extend the list.
        const std::function<void()> acts[] = {
            [&] { other.Destroy(); },
            [&] { victim.Destroy(); },
            [&] { other.SetActive(Roll(3) > 0); },
            [&] { victim.SetEnabled(Roll(3) > 0); },
            [&] { other.Instantiate("spawn", Spawn); },
            [&] { Instantiate("spawn", Spawn); },
            [&] { other.Add<Imp>(); },
            [&] { other.IsUnder(node) ? node.SetParent(nullptr) : node.SetParent(other); },
            [&] { other.KeepAcrossScenes(); },
            [&] { Roll(9) > 0 ? Task<>() : World::Current().LoadScene("Den", LoadMode(Roll(2))); },
            [&] { Roll(9) > 0 ? Task<>() : World::Current().UnloadScene("Den"); },
            [&] { listen(_shared.bell); },
            [&] { listen(_shared.bell.Throttle(20ms).Take(2)); },
            [&] { listen(Watch(other, [&other] { return other.Scale(); })); },
            [&] { listen(victim.DestroyAsObservable().Merge(other.ChildrenChanged())); },
            [&] { listen(World::Current().SceneLoaded()); },
            [&] { listen(other.Add<SphereCollider>({.trigger = true}).TriggerExit()); },
            [&] { _shared.bell.OnNext(); },
            [&] { victim.Disposable().Clear(); },
            [&] { subscriptions.empty() ? void() : Subscription(subscriptions[Roll(subscriptions.size())]).Dispose(); },
            [&] { animate().AddTo(victim.Disposable()); },
            [&] { _shared.tweens.push_back(Sequence(*this).Append(animate()).AppendCallback(Again()).SetLoops(2)); },
            [&] { tween.Kill(Roll(2)); },
            [&] { Roll(2) ? tween.Restart() : tween.Complete(); },
            [&] { _task = Linger(victim._task); },
            [&] { _shared.cancellation = {}; },
        };
        acts[Roll(std::size(acts))]();
    }

    Mischief& _shared = Service<Mischief>();
    Task<> _task;
};

} // namespace

TEST(Lifetime, SurvivesRandomMischiefFromInsideCallbacks) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        const std::size_t subscriptions = Subscription::LiveCount();
        {
            World world({.seed = seed});
            world.RegisterScene("Den", [](Scene& scene) { Imp::Spawn(scene.AddNode("top")); });
            for (int frame = 0; frame < 60; ++frame) {
                Service<Mischief>().budget = 40 + int(Roll(80));
                // A fresh pair every frame keeps things going even if the earlier imps have wiped
                // each other out.
                Instantiate("spawn", Imp::Spawn);
                world.Step(20ms);
            }
            // Guards against a run that passes because hardly anything happened.
            EXPECT_GT(Service<Mischief>().acts, 1000);
            // Leaves acts to spend while the world is torn down at the end of this block, so its
            // last hooks make mischief too.
            Service<Mischief>().budget = 200;
        }
        EXPECT_EQ(Subscription::LiveCount(), subscriptions);
    }
}
