/*
 * Runs animations as positions on a time line. An update advances the playing tweens that stand
 * alone; an advance is a seek to an absolute time, which finds the pass and the fraction, then
 * calls the step or, for a sequence, seeks the tweens of its entries in turn. Callbacks may seek
 * or kill their own tween, so a seek compares the turn counter after calling out, and stops when
 * overtaken.
 */
#include "engine/tween/tween_state.h"

#include "engine/core/log.h"
#include "engine/reactive/scheduler.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace Engine::Detail {
namespace {

constexpr double BeforeStart = -1;
constexpr double Tolerance = TimeTolerance.count();

thread_local TweenRunner* currentRunner = nullptr;

} // namespace

bool TweenState::IsActive() const {
    return !_killed && std::ranges::all_of(owners, [](const auto& owner) { return bool(owner); });
}

void TweenState::Seek(double time, bool notify) {
    if (!IsActive()) return;
    const unsigned turn = ++_turn;
    const auto overtaken = [&] { return _turn != turn || !IsActive(); };

    _elapsed = std::max(time, 0.);
    const double played = time - delay + Tolerance;
    if (played < 0) {
        _complete = false;
        if (_started) Show(_pass = 0, BeforeStart, false);
        return;
    }
    if (!std::exchange(_started, true)) Notify(onStart);
    if (overtaken()) return;

    // With a delay of 1, a duration of 2 and 3 loops, time 4.5 gives 3.5 played: pass 1, at
    // fraction 0.75.
    const bool atEnd = loops != Forever && played >= duration * loops;
    const int pass = atEnd ? loops - 1 : duration > 0 ? int(played / duration) : 0;
    if (const int left = std::exchange(_pass, pass); left < pass && !begin) {
        // A sequence finishes the pass it leaves, so that no entry is skipped.
        Show(left, 1, notify);
        // Unwinds the entries, so that the next pass can play them again. A yoyo goes on from
        // where it turned.
        if (!overtaken() && loopType == LoopType::Restart) Show(left, BeforeStart, false);
        if (overtaken()) return;
    }
    // The pass is found with the tolerance and the fraction without it, so just before a boundary
    // the difference falls below 0, which would mean before the start.
    Show(pass, atEnd || duration <= 0 ? 1 : std::max(0., (time - delay) / duration - pass), notify);
    if (notify && !overtaken()) Notify(onUpdate);
    if (overtaken()) return;

    // Only the step into completion notifies. The flag is read again before the kill, since a
    // callback may have rewound the tween.
    if (std::exchange(_complete, atEnd) || !atEnd) return;
    if (notify) Notify(onComplete);
    if (_complete && autoKill && !nested) Kill();
}

void TweenState::Show(int pass, double fraction, bool notify) {
    const bool backwards = loopType == LoopType::Yoyo && pass % 2 == 1;
    const float eased = Eased(ease, float(backwards ? 1 - fraction : fraction));
    if (!begin) {
        const double time = fraction < 0 ? BeforeStart : eased * duration;
        return time >= std::exchange(_cursor, time) ? PlayEntries(time, notify) : UnplayEntries(time);
    }
    try {
        // Made once and kept, so a restart uses the same start value.
        if (!_step) _step = begin();
        _step(eased);
    } catch (...) {
        Log::CurrentException("a tween");
        Kill();
    }
}

void TweenState::PlayEntries(double time, bool notify) {
    const unsigned turn = _turn;
    // By index and by copy: a callback may add entries.
    for (std::size_t i = 0; i < _entries.size() && _turn == turn && IsActive(); ++i) {
        if (_entries[i].passed || _entries[i].at > time + Tolerance) continue;
        const Entry entry = _entries[i];
        // Marked before the call, so that a callback that rewinds the sequence can clear the mark.
        // A tween passes only when the time reaches its end.
        _entries[i].passed = !entry.tween || time + Tolerance >= entry.at + entry.tween->Length();
        if (entry.tween)
            entry.tween->Seek(_entries[i].passed ? entry.tween->Length() : time - entry.at, notify);
        else if (notify)
            Log::Guarded("a tween callback", entry.callback);
    }
}

void TweenState::UnplayEntries(double time) {
    // Latest first, so that where two tweens drive one value the earlier has the last word.
    for (std::size_t i = _entries.size(); i-- > 0;) {
        const auto tween = _entries[i].tween;
        // At time 2.5, a tween of length 2 placed at 1 goes back to 1.5; at time 0.5 it gets -0.5,
        // before its start.
        if (time >= _entries[i].at + (tween ? tween->Length() : 0)) continue;
        _entries[i].passed = false;
        if (tween) tween->Seek(time - _entries[i].at, false);
    }
}

// Tests the owners rather than `IsActive`, because the kill callbacks run when the tween is
// already marked killed. The list is copied, as a callback may change it.
void TweenState::Notify(const Callbacks& callbacks) {
    if (callbacks.empty()) return;
    for (const auto& callback : Callbacks(callbacks))
        if (std::ranges::all_of(owners, [](const auto& owner) { return bool(owner); }))
            Log::Guarded("a tween callback", callback);
}

void TweenState::Complete() {
    if (_complete) return;
    // Makes the length finite: an endless loop in pass 4 gets 5 loops.
    if (loops == Forever) loops = _pass + 1;
    Seek(Length(), true);
}

void TweenState::Rewind() {
    Seek(BeforeStart, false);
}

void TweenState::Kill() {
    if (std::exchange(_killed, true)) return;
    ++_turn;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (const auto tween = _entries[i].tween) tween->Kill();
    Notify(onKill);
    // Callbacks often hold a handle on their own tween.
    for (Callbacks* callbacks : {&onStart, &onUpdate, &onComplete, &onKill}) std::exchange(*callbacks, {});
    for (Entry& entry : _entries) entry.callback = {};
}

void TweenState::Insert(Entry entry) {
    if (entry.tween) entry.tween->nested = true;
    duration = std::max(duration, entry.at + (entry.tween ? entry.tween->Length() : 0));
    // Goes behind entries with the same time, so these play in the order of insertion.
    _entries.insert(std::ranges::upper_bound(_entries, entry.at, {}, &Entry::at), std::move(entry));
}

TweenRunner& TweenRunner::Current() {
    if (!currentRunner) throw std::logic_error("There is no world on this thread");
    return *currentRunner;
}

void TweenRunner::SetCurrent(TweenRunner* runner) {
    currentRunner = runner;
}

TweenRunner::~TweenRunner() {
    if (currentRunner == this) currentRunner = nullptr;
    for (const auto& tween : _tweens) {
        tween->owners.emplace_back(); // An empty owner counts as dead, which silences the callbacks.
        tween->Kill();
    }
}

void TweenRunner::Update() {
    // Tweens that callbacks add lie beyond the count, and wait for the next update.
    for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
        const auto tween = _tweens[i];
        if (tween->nested) continue;
        if (tween->IsPlaying()) tween->Advance(tween->unscaled ? Time::UnscaledDelta() : Time::Delta());
        if (!tween->IsActive()) tween->Kill();
    }
    std::erase_if(_tweens, [](const auto& tween) { return tween->nested || !tween->IsActive(); });
}

std::vector<std::shared_ptr<TweenState>>
TweenRunner::Matching(const std::function<bool(const TweenState&)>& test) const {
    std::vector<std::shared_ptr<TweenState>> found;
    for (const auto& tween : _tweens)
        if (!tween->nested && tween->IsActive() && test(*tween)) found.push_back(tween);
    return found;
}

} // namespace Engine::Detail
