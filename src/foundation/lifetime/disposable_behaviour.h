#pragma once

#include "engine/scene/component.h"

/// A component that lets go of its subscriptions when it is destroyed, when the program quits, or earlier on request.
/// No hook of a subclass needs to call its base.
class DisposableBehaviour : public Engine::Component {
public:
    /// Runs `OnDispose`, raises `OnDisposeAsObservable`, and ends `Disposable()` for good. Only the first call counts.
    void Dispose();

    /// Each also fires at subscription if that is the present state.
    Engine::Observable<> EnableAsObservable() { return EnabledProperty().WhereIs(true); }
    Engine::Observable<> DisableAsObservable() { return EnabledProperty().WhereIs(false); }
    Engine::Observable<> OnDisposeAsObservable() const { return _onDispose; }

protected:
    /// Once, while the subscriptions still run.
    virtual void OnDispose() {}

private:
    void OnQuit() final { Dispose(); }
    void AfterDestroy() final { Dispose(); }

    Engine::Subject<> _onDispose;
    bool _disposed = false;
};
