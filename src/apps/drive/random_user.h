#pragma once

#include "apps/drive/user.h"
#include "apps/drive/words.h"

#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>

namespace Drive {

/// What the heap holds now, in MiB.
std::size_t HeapMegabytes();

/// Plays with the application at random, through the devices alone, and watches for what must never happen: an error in
/// the log, a view that stays dark, a pose that is no number, or more left over after one logout than after another.
/// The same seed plays the same way.
class RandomUser {
public:
    /// It never presses the keys that `avoid` names: in a room, those that would leave it.
    RandomUser(Driver& driver, User& user, std::uint32_t seed, std::set<std::string> avoid = {})
        : _driver(driver), _user(user), _seed(seed), _random(seed), _avoid(std::move(avoid)) {}

    /// Throws a `Failure` with the seed and the last actions. Otherwise prints a line on what it has done.
    void Play(Engine::Seconds time, std::ostream& output);

private:
    struct Action {
        const char* name;
        int weight;
        std::function<void()> run;
    };
    struct Leftovers {
        std::size_t nodes, subscriptions, megabytes;
    };

    std::vector<Action> CommonActions();
    std::vector<Action> DeskActions();
    std::vector<Action> HeadsetActions();
    /// Fingers alone, on a phone's or tablet's screen.
    std::vector<Action> TouchActions();
    void Try(const Action& action);

    /// Chance alone seldom gets far down a chain of keys. This presses the furthest one that is shown, until the last.
    void RunErrand(std::vector<std::string> keys);
    void ViewAScan();
    void AimAtKey();
    void AimAtThing();
    /// Whether the pointer's way to the point first meets a key that it keeps away from.
    bool BehindAvoidedKey(Engine::Vec3 point);
    /// Whether a hand or the mouse points at such a key, as the application sees it, or the mouse rests on one of the
    /// screen's.
    bool PointedAtAvoidedKey() const;
    /// Whether it is, or lies on, a key that it keeps away from.
    bool Avoided(const Engine::Node& key) const;
    /// A pixel of a key of the screen, or of a structure.
    Engine::Vec2 KeyOnScreen();
    Engine::Vec2 ThingOnScreen();
    Engine::Vec2 AnywhereOnScreen();
    /// Whether a finger put there would press one of the keys that it keeps away from.
    bool OnAvoidedKey(Engine::Vec2 at) const;
    void PressAny(std::initializer_list<const char*> controls, Engine::Seconds longest);
    void Wander(User::Limb limb);
    /// In small steps, and no further once the right hand would brush a key that it keeps away from.
    void MoveCarefully(User::Limb limb, const Engine::Pose& to, Engine::Seconds time);
    bool NearAvoidedKey();
    void RestHands();

    /// Whether the headset's view is lit now; looked at in every frame, since one action may last through the few
    /// seconds that the view is lit between two loads of the scene.
    void NoteWhetherLit();
    void CheckView();
    void CheckPoses() const;
    void CheckLeftovers();

    float Between(float low, float high) { return std::uniform_real_distribution(low, high)(_random); }
    Engine::Seconds UpTo(Engine::Seconds time) { return time * Between(0, 1); }
    template <class Range>
    auto& OneOf(Range&& range) {
        if (std::empty(range)) throw Failure("there is nothing to choose from");
        return *std::next(std::begin(range), _random() % std::size(range));
    }

    Driver& _driver;
    User& _user;
    std::uint32_t _seed;
    std::mt19937 _random;
    std::set<std::string> _avoid;
    std::deque<std::string> _lastActions;
    std::set<std::string> _done;
    Engine::Instant _lastLit{};
    bool _loggedIn = false;
    int _logouts = 0;
    /// After the first logout into each environment.
    std::map<std::string, Leftovers> _leftovers;
    std::size_t _megabytes = 0;
};

} // namespace Drive
