/*
 * Cancellation is one shared flag for each source, which tokens poll; nobody is notified when it
 * is set. A token also asks the tokens it is linked to, link by link, so a parent's cancellation
 * shows in its children without being copied there.
 */
#include "engine/tasks/cancellation.h"

#include "engine/reactive/scheduler.h"

#include <algorithm>
#include <atomic>

namespace Engine {

struct CancellationToken::State {
    std::vector<CancellationToken> linked;
    std::atomic<bool> cancelled;
};

bool CancellationToken::IsCancellationRequested() const {
    return _state &&
           (_state->cancelled || std::ranges::any_of(_state->linked, &CancellationToken::IsCancellationRequested));
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCancelled();
}

CancellationSource::CancellationSource(std::vector<CancellationToken> linked) {
    _token._state = std::make_shared<CancellationToken::State>();
    _token._state->linked = std::move(linked);
}

// The old token and timer end up in `other`, whose destructor cancels that token as the call ends.
CancellationSource& CancellationSource::operator=(CancellationSource other) {
    std::swap(_token, other._token);
    std::swap(_timer, other._timer);
    return *this;
}

void CancellationSource::Cancel() {
    if (_token._state) _token._state->cancelled = true;
}

void CancellationSource::CancelAfter(Seconds delay, TimeBase base) {
    // The callback holds the flag and not `this`, so the source may be moved while the timer runs.
    _timer = Scheduler::Current().After(delay, base, [state = _token._state] { state->cancelled = true; });
}

} // namespace Engine
