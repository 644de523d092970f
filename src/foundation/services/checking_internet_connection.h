#pragma once

#include "engine/reactive/subject.h"
#include "engine/tasks/task.h"
#include "foundation/lifetime/disposable_class.h"

namespace OsmiraUser {

/// Finds out every five seconds whether the address in the preference "reachabilityUrl" answers.
class CheckingInternetConnection final : public DisposableClass {
public:
    /// It goes on until this is disposed or destroyed.
    void StartCkeckInternetConnection();
    /// False until the first answer.
    const Engine::ReadOnlyReactiveProperty<bool>& IsOnline() const { return _isOnline; }

private:
    Engine::Task<> CheckAsync();

    Engine::ReactiveProperty<bool> _isOnline;
};

} // namespace OsmiraUser
