#pragma once

#include <memory>
#include <vector>

namespace UpdatableDispatcher {

class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};

/// Objects that are updated together, when their owner says. It shares their ownership.
class UpdatableDispatcher {
public:
    /// Throws `std::invalid_argument` for null. One that is already there stays as it is.
    void RegisterAction(std::shared_ptr<IUpdatable> action);
    void UnregisterAction(const std::shared_ptr<IUpdatable>& action);
    /// In the order of registration. A change made during a pass counts from the next.
    void Update();

private:
    std::vector<std::shared_ptr<IUpdatable>> _actions;
};

} // namespace UpdatableDispatcher
