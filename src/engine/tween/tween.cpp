/*
 * Builds and steers tweens through light handles that share a TweenState, which the constructor
 * hands to the current TweenRunner. The setters are const because they change that state and not
 * the handle, and they return a copy for chaining. They test IsActive first, so on an empty or
 * inactive handle they do nothing. A Sequence is a tween without a begin function that places
 * entries on its own timeline, and the free functions at the end find tweens through the runner.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_state.h"

namespace Engine {

using Detail::TweenRunner;
using Detail::TweenState;

namespace {

void Kill(const std::shared_ptr<TweenState> tween, bool complete) {
    if (complete) tween->Complete();
    tween->Kill();
}

} // namespace

Tween::Tween(const Object& target, Seconds duration, std::function<Step()> begin)
    : _state(std::make_shared<TweenState>()) {
    // The target comes first in owners, and Link adds behind it; KillTweensOf relies on this
    // order.
    _state->owners.emplace_back(target);
    _state->duration = std::max(duration.count(), 0.f);
    _state->begin = std::move(begin);
    TweenRunner::Current().Add(_state);
}

Tween Tween::SetEase(Ease ease) const {
    if (IsActive()) _state->ease = ease;
    return *this;
}

Tween Tween::SetDelay(Seconds delay) const {
    if (IsActive()) _state->delay = delay.count();
    return *this;
}

Tween Tween::SetLoops(int passes, LoopType type) const {
    if (!IsActive()) return *this;
    // Any negative number means Forever, and 0 is raised to one pass.
    _state->loops = passes < 0 ? Forever : std::max(passes, 1);
    _state->loopType = type;
    return *this;
}

Tween Tween::SetId(TweenId id) const {
    if (IsActive()) _state->id = std::move(id);
    return *this;
}

Tween Tween::SetUnscaled() const {
    if (IsActive()) _state->unscaled = true;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (IsActive()) _state->autoKill = autoKill;
    return *this;
}

Tween Tween::Link(const Object& owner) const {
    if (IsActive()) _state->owners.emplace_back(owner);
    return *this;
}

Tween Tween::AddTo(CompositeDisposable& owner) const {
    if (!IsActive()) return *this;
    // The state will hold this subscription in onKill, so a strong pointer here would form a cycle
    // and keep the state alive.
    const Subscription killer([state = std::weak_ptr(_state)] {
        if (const auto tween = state.lock()) tween->Kill();
    });
    OnKill([killer] { killer.Dispose(); });
    owner.Add(killer);
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    if (IsActive()) _state->onStart.push_back(std::move(callback));
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (IsActive()) _state->onUpdate.push_back(std::move(callback));
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (IsActive()) _state->onComplete.push_back(std::move(callback));
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (IsActive()) _state->onKill.push_back(std::move(callback));
    return *this;
}

bool Tween::IsActive() const {
    return _state && _state->IsActive();
}

bool Tween::IsPlaying() const {
    return _state && _state->IsPlaying();
}

// These hold their own reference, since a callback may assign to the handle that they were called on.

void Tween::Kill(bool complete) const {
    if (IsActive()) Engine::Kill(_state, complete);
}

void Tween::Complete() const {
    if (IsActive()) std::shared_ptr(_state)->Complete();
}

void Tween::Pause() const {
    if (IsActive()) _state->paused = true;
}

void Tween::Play() const {
    if (IsActive()) _state->paused = false;
}

void Tween::Rewind() const {
    Pause();
    if (IsActive()) std::shared_ptr(_state)->Rewind();
}

// Differs from Rewind in the paused flag alone: both rewind the state, but this one leaves it
// playing.
void Tween::Restart() const {
    Play();
    if (IsActive()) std::shared_ptr(_state)->Rewind();
}

Sequence::Sequence(const Object& owner) : Tween(owner, {}, {}) {
    // A linear ease passes the fraction on unchanged, so the times of the entries are not bent.
    SetEase(Ease::Linear);
}

Sequence Sequence::Append(const Tween& tween) const {
    // Marks the current end as the start of this tween: with a duration of 2 it is inserted at 2.
    // Join reads the same mark, which is how a tween joined next starts alongside.
    if (IsActive()) _state->lastAppend = _state->duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    if (IsActive() && tween.IsActive()) _state->Insert({.at = _state->lastAppend, .tween = tween._state});
    return *this;
}

Sequence Sequence::Insert(Seconds at, const Tween& tween) const {
    if (IsActive() && tween.IsActive()) _state->Insert({.at = at.count(), .tween = tween._state});
    return *this;
}

Sequence Sequence::AppendInterval(Seconds interval) const {
    if (!IsActive()) return *this;
    // The mark stays at the start of the gap. With a duration of 2 and an interval of 3, a
    // following Join starts at 2 and a following Append at 5.
    _state->lastAppend = _state->duration;
    _state->duration += interval.count();
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (!IsActive()) return *this;
    _state->lastAppend = _state->duration;
    _state->Insert({.at = _state->duration, .callback = std::move(callback)});
    return *this;
}

Sequence Sequence::InsertCallback(Seconds at, std::function<void()> callback) const {
    if (IsActive()) _state->Insert({.at = at.count(), .callback = std::move(callback)});
    return *this;
}

void KillTweens(const TweenId& id, bool complete) {
    for (const auto& tween : TweenRunner::Current().Matching([&](const TweenState& other) { return other.id == id; }))
        Kill(tween, complete);
}

void KillTweensOf(const Object& target, bool complete) {
    // Only the first owner is compared, so a tween merely linked to the target goes on.
    const auto drivesTarget = [&](const TweenState& tween) { return tween.owners.front() == &target; };
    for (const auto& tween : TweenRunner::Current().Matching(drivesTarget)) Kill(tween, complete);
}

// A tween that has the id but is not playing does not count.
bool IsTweening(const TweenId& id) {
    return !TweenRunner::Current()
                .Matching([&](const auto& tween) { return tween.id == id && tween.IsPlaying(); })
                .empty();
}

Tween DelayedCall(const Object& owner, Seconds delay, std::function<void()> callback) {
    // The interval is all the sequence holds, so it completes when the delay has run out. As the
    // owner is its target, KillTweensOf reaches it.
    return Sequence(owner).AppendInterval(delay).OnComplete(std::move(callback));
}

Tween TweenFloat(const Object& target, float from, float to, Seconds duration, std::function<void(float)> set) {
    return TweenValue(target, [from] { return from; }, std::move(set), to, duration);
}

} // namespace Engine
