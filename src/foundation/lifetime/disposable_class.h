#pragma once

#include "engine/scene/node.h"

/// A plain object whose subscriptions end with it, or on `Dispose`; after that it can subscribe again.
/// Being an `Object`, it can be held by `Ref` and have coroutines as members.
class DisposableClass : public Engine::Object {
public:
    Engine::CompositeDisposable& Disposable() { return _disposable; }
    void Dispose() {
        OnDispose();
        _disposable.Clear();
    }

protected:
    /// On each `Dispose`, but not on destruction, which a destructor serves.
    virtual void OnDispose() {}

private:
    Engine::CompositeDisposable _disposable;
};
