/*
 * Puts the pick of an item on the application's undo stack. Record builds the command and hands it
 * over; UnExecute notes where the item is and sends it home, and Execute moves it back to that
 * pose.
 */
#include "vr_input/interaction/pick_item_function.h"

#include "foundation/application/application_controller.h"
#include "vr_input/interaction/interaction_presenter.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace FunctionsStack::Commands {

PickItemFunction::PickItemFunction(Views::IGrabable& item, Ref<Presenters::InteractionPresenter> presenter,
                                   Seconds duration)
    : _item(item), _id(item.Id()), _presenter(std::move(presenter)), _duration(duration) {}

void PickItemFunction::Record(Views::IGrabable& item) {
    const auto application = ApplicationController::Instance();
    // The null test has to come first, since AlreadyInStack uses the application instance without
    // testing it.
    if (!application || application->FunctionStack().InUndoRedo() || AlreadyInStack(item)) return;
    application->FunctionStack().Do(
        std::make_shared<PickItemFunction>(item, application->InteractionPresenter(), 0.5s));
}

bool PickItemFunction::AlreadyInStack(const Views::IGrabable& item) {
    return std::ranges::any_of(ApplicationController::Instance()->FunctionStack().GetUndoFunctions<PickItemFunction>(),
                               [&](const auto& pick) { return pick->_item == &item; });
}

bool PickItemFunction::Execute(bool useAnimation) {
    if (!_item || !_presenter || _item->IsPicked()) return false;
    // Empty until UnExecute has run once; until then nothing moves, yet the result is still true.
    if (_undoneFrom)
        _presenter->CmdMoveItem(_item, _undoneFrom->position, _undoneFrom->rotation, useAnimation ? _duration : 0s);
    else
        Log::Info("Redo position not set.");
    return true;
}

bool PickItemFunction::UnExecute(bool useAnimation) {
    if (!_item || !_presenter || !_item->IsPicked()) return false;
    // Read before the return starts, or redo would aim at a point on the way home.
    _undoneFrom = _item->Transform().GetPose();
    _presenter->CmdReturnItem(_item, useAnimation ? _duration : 0s);
    return true;
}

std::string PickItemFunction::ToString() const {
    return fmt::format("PickItemFunction ({})", _id);
}

} // namespace FunctionsStack::Commands
