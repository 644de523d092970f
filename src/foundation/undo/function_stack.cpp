/*
 * Keeps done and undone commands on two stacks, newest at the back, and moves them between the
 * two. Undo and redo share `Replay`, which differs only in the direction and the operation it is
 * given. While it runs, `_inUndoRedo` is set, and `Do` and `Reset` throw.
 */
#include "foundation/undo/function_stack.h"

#include "engine/engine.h"

using namespace Engine;

namespace FunctionsStack {

std::string IFuncCommand::ToString() const {
    return TypeName(typeid(*this));
}

void FunctionStack::Do(Command command) {
    RefuseReentry();
    _redoStack.clear();
    // Recorded before it runs, so that a command which calls `Do` from its own `Execute` lies
    // beneath the inner one, and the inner one is undone first.
    _undoStack.push_back(command);
    command->Execute(true);
}

void FunctionStack::Undo(bool useAnimation) {
    Replay(_undoStack, _redoStack, &IFuncCommand::UnExecute, useAnimation);
}

void FunctionStack::Redo(bool useAnimation) {
    Replay(_redoStack, _undoStack, &IFuncCommand::Execute, useAnimation);
}

// A command that is not on the undo stack is left alone, so one already taken back is not undone
// twice.
void FunctionStack::Undo(Command command, bool useAnimation) {
    if (Remove(_undoStack, command)) command->UnExecute(useAnimation);
}

void FunctionStack::Reset(bool undoAll, bool useAnimation) {
    RefuseReentry();
    while (undoAll && !_undoStack.empty()) Undo(useAnimation);
    // Cleared after the undoing, which has itself put commands on this stack.
    _redoStack.clear();
    _undoStack.clear();
}

void FunctionStack::PrintStack() const {
    const auto names = [](const Stack& stack) {
        std::string text;
        for (const Command& command : stack) text += command->ToString() + ';';
        return text;
    };
    Log::Info("U[{}]\nR[{}]\n", names(_undoStack), names(_redoStack));
}

bool FunctionStack::Remove(Stack& stack, const Command& command) {
    const auto found = std::ranges::find(stack, command);
    if (found == stack.end()) return false;
    stack.erase(found);
    return true;
}

void FunctionStack::Replay(Stack& from, Stack& to, bool (IFuncCommand::*operation)(bool), bool useAnimation) {
    if (from.empty()) return;
    // Puts back the earlier value instead of false, so that an undo nested in another leaves the
    // flag set for the outer one.
    const SerialDisposable restoreFlag(
        Subscription([this, before = std::exchange(_inUndoRedo, true)] { _inUndoRedo = before; }));

    Command command;
    // Each command leaves its stack before it is run. With A, B and C to undo, if C reports false
    // it is dropped and B is tried; if B succeeds, it moves to the other stack and A stays.
    do {
        command = std::move(from.back());
        from.pop_back();
    } while (!(*command.*operation)(useAnimation) && !from.empty());
    to.push_back(std::move(command));
}

void FunctionStack::RefuseReentry() const {
    if (_inUndoRedo) throw std::logic_error("Involving do within an undo/redo action.");
}

} // namespace FunctionsStack
