#pragma once

#include "engine/core/subscription.h"
#include "engine/core/time.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

/// Thrown by a cancelled wait, and by awaiting a task whose owner has died. It ends an unawaited task quietly.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("The operation was cancelled") {}
};

/// Tells whether to give up. Safe to read on a worker. A default token is never cancelled.
class CancellationToken {
public:
    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;

private:
    friend class CancellationSource;
    struct State;
    std::shared_ptr<State> _state;
};

/// Cancels its tokens on request, after a time, with any token it is linked to, or when destroyed or assigned to.
class CancellationSource {
public:
    CancellationSource() : CancellationSource(std::vector<CancellationToken>()) {}
    explicit CancellationSource(std::vector<CancellationToken> linked);
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource other);
    ~CancellationSource() { Cancel(); }

    CancellationToken Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
    void Cancel();
    void CancelAfter(Seconds delay, TimeBase base = TimeBase::Real);

private:
    CancellationToken _token;
    SerialDisposable _timer;
};

} // namespace Engine
