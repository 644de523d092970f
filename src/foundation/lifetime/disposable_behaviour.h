#pragma once

#include "engine/engine.h"

/// A component that lets go of its subscriptions when it is destroyed, when the program quits, or earlier on request.
/// No hook of a subclass needs to call its base.
class DisposableBehaviour : public Component {
public:
    /// Runs `OnDispose`, raises `OnDisposeAsObservable`, and ends `Disposable()` for good. Only the first call counts.
    void Dispose();

    /// Each also fires at subscription if that is the present state.
    Observable<> EnableAsObservable() { return EnabledProperty().WhereIs(true); }
    Observable<> DisableAsObservable() { return EnabledProperty().WhereIs(false); }
    Observable<> OnDisposeAsObservable() const { return _onDispose; }

protected:
    /// Once, while the subscriptions still run.
    virtual void OnDispose() {}

private:
    void OnQuit() final { Dispose(); }
    void AfterDestroy() final { Dispose(); }

    Subject<> _onDispose;
    bool _disposed = false;
};
