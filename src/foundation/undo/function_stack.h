#pragma once

#include <memory>
#include <string>
#include <vector>

namespace FunctionsStack {

/// An action that can be taken back. Each operation says whether it did anything.
class IFuncCommand {
public:
    virtual ~IFuncCommand() = default;
    virtual bool Execute(bool useAnimation) = 0;
    virtual bool UnExecute(bool useAnimation) = 0;
    /// For `PrintStack`; the name of its class unless overridden.
    virtual std::string ToString() const;
};

/// The undo and redo history, of any length. The `ApplicationController` owns the headset's.
class FunctionStack {
public:
    using Command = std::shared_ptr<IFuncCommand>;

    /// Runs a new command, records it whatever it reports, and forgets what could be redone.
    /// Throws `std::logic_error` inside an undo or redo, as does `Reset`.
    void Do(Command command);
    /// Takes back the newest command that succeeds; those that fail on the way are dropped.
    void Undo(bool useAnimation = true);
    void Redo(bool useAnimation = true);
    /// Takes back one command out of order. It cannot be redone.
    void Undo(Command command, bool useAnimation);
    /// Forgets the history, after undoing all of it if asked.
    void Reset(bool undoAll = false, bool useAnimation = false);

    void RemoveUndoFunction(const Command& command) { Remove(_undoStack, command); }
    void RemoveRedoFunction(const Command& command) { Remove(_redoStack, command); }
    /// The commands of one class, oldest first.
    template <class T = IFuncCommand>
    std::vector<std::shared_ptr<T>> GetUndoFunctions() const {
        return OfType<T>(_undoStack);
    }
    template <class T = IFuncCommand>
    std::vector<std::shared_ptr<T>> GetRedoFunctions() const {
        return OfType<T>(_redoStack);
    }
    /// Without copying the list, for those who watch it each frame.
    std::size_t UndoCount() const { return _undoStack.size(); }
    bool InUndoRedo() const { return _inUndoRedo; }
    void PrintStack() const;

private:
    using Stack = std::vector<Command>;

    template <class T>
    static std::vector<std::shared_ptr<T>> OfType(const Stack& stack) {
        std::vector<std::shared_ptr<T>> found;
        for (const Command& command : stack)
            if (auto typed = std::dynamic_pointer_cast<T>(command)) found.push_back(std::move(typed));
        return found;
    }
    static bool Remove(Stack& stack, const Command& command);
    void Replay(Stack& from, Stack& to, bool (IFuncCommand::*operation)(bool), bool useAnimation);
    void RefuseReentry() const;

    Stack _undoStack, _redoStack;
    bool _inUndoRedo = false;
};

} // namespace FunctionsStack
