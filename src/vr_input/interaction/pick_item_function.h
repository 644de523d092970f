#pragma once

#include "foundation/undo/function_stack.h"
#include "vr_input/interaction/contracts.h"

namespace Presenters {
class InteractionPresenter;
}

namespace FunctionsStack::Commands {

/// The picking of an item, on the undo stack: undo sends it home, and redo brings it back to where it then was.
class PickItemFunction final : public IFuncCommand {
public:
    PickItemFunction(Views::IGrabable& item, Engine::Ref<Presenters::InteractionPresenter> presenter,
                     Engine::Seconds duration);

    /// What an item calls when it is picked. Records nothing if the pick is on the stack already, or is itself part of
    /// an undo or redo.
    static void Record(Views::IGrabable& item);
    static bool AlreadyInStack(const Views::IGrabable& item);

    const Engine::Ref<Views::IGrabable>& Item() const { return _item; }
    bool Execute(bool useAnimation) override;
    bool UnExecute(bool useAnimation) override;
    std::string ToString() const override;

private:
    Engine::Ref<Views::IGrabable> _item;
    std::uint32_t _id;
    Engine::Ref<Presenters::InteractionPresenter> _presenter;
    Engine::Seconds _duration;
    std::optional<Engine::Pose> _undoneFrom;
};

} // namespace FunctionsStack::Commands
