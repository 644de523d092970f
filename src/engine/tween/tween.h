#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/ease.h"

#include <string>
#include <variant>

namespace Engine {

namespace Detail {
class TweenState;
}

enum class LoopType { Restart, Yoyo };
inline constexpr int Forever = -1;

/// Names any number of tweens, to kill them together.
using TweenId = std::variant<std::string, std::int64_t, Ref<const Object>>;

/// A handle on an animation that the world runs. Copies share it; an empty or killed one ignores every call.
///
/// A tween counts as playing at once, but starts, and reads its start value, at the next update. When its target dies
/// it ends without calling anything. If its callbacks use some other object, `Link` it to that one too.
class Tween {
public:
    using Step = std::function<void(float eased)>;

    Tween() = default;
    /// The general form: `begin` runs when the tween starts, and gives the step, which gets exactly 1 at the end.
    Tween(const Object& target, Seconds duration, std::function<Step()> begin);

    /// Out-quad unless set; linear for a sequence.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(Seconds delay) const;
    Tween SetLoops(int passes, LoopType type = LoopType::Restart) const;
    Tween SetId(TweenId id) const;
    Tween SetUnscaled() const;
    /// Off keeps a completed tween, to be restarted or rewound.
    Tween SetAutoKill(bool autoKill) const;
    Tween Link(const Object& owner) const;
    /// Kills the tween when the composite is cleared or disposed.
    Tween AddTo(CompositeDisposable& owner) const;

    // Each adds a callback to those before.
    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    /// Runs once, after the complete callbacks if the tween completed.
    Tween OnKill(std::function<void()> callback) const;

    /// Not killed yet.
    bool IsActive() const;
    bool IsPlaying() const;
    void Kill(bool complete = false) const;
    /// Jumps to the end; an endless loop, to the end of its present pass.
    void Complete() const;
    void Pause() const;
    void Play() const;
    /// Back to the start values, and paused.
    void Rewind() const;
    void Restart() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class Sequence;
    std::shared_ptr<Detail::TweenState> _state;
};

/// Tweens and callbacks on one time line. It may be filled after its creation, and may stay empty.
/// A tween that joins a sequence is driven by it alone. Keep one as a plain `Tween` once it is filled.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const Object& owner);

    Sequence Append(const Tween& tween) const;
    /// Starts with whatever was last appended.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(Seconds at, const Tween& tween) const;
    Sequence AppendInterval(Seconds interval) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(Seconds at, std::function<void()> callback) const;
};

void KillTweens(const TweenId& id, bool complete = false);
void KillTweensOf(const Object& target, bool complete = false);
bool IsTweening(const TweenId& id);
Tween DelayedCall(const Object& owner, Seconds delay, std::function<void()> callback);

/// Moves a number, vector, colour or rotation from what `get` gives at the start to `end`.
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
Tween TweenValue(const Object& target, Get get, Set set, std::type_identity_t<T> end, Seconds duration) {
    return {target, duration, [=]() -> Tween::Step {
                return [set, end, start = T(get())](float t) {
                    if (t == 1)
                        set(end);
                    else if constexpr (std::is_same_v<T, Quat>)
                        set(glm::normalize(glm::slerp(start, end, t)));
                    else
                        set(T(start + (end - start) * t));
                };
            }};
}
Tween TweenFloat(const Object& target, float from, float to, Seconds duration, std::function<void(float)> set);

} // namespace Engine
