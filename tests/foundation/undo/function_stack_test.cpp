/*
 * Checks the application's undo stack with commands that write a signed number to trace, so that
 * the order of doing and undoing can be read from one list.
 */
#include "support/application_test.h"

using namespace Engine;

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Command : FunctionsStack::IFuncCommand {
    explicit Command(std::function<bool(bool forward)> act) : act(std::move(act)) {}
    bool Execute(bool) override { return act(true); }
    bool UnExecute(bool) override { return act(false); }
    std::function<bool(bool)> act;
};

class UndoTest : public ApplicationTest {
protected:
    /// Traces its number when done, and the negative when undone.
    FunctionsStack::FunctionStack::Command Do(int number, bool succeeds = true) {
        // The numbers are copied because the command stays on the stack after this returns; trace
        // is reached through this.
        const auto command = std::make_shared<Command>([=, this](bool forward) {
            trace.push_back(forward ? number : -number);
            return succeeds;
        });
        Stack().Do(command);
        return command;
    }
    static FunctionsStack::FunctionStack& Stack() { return ApplicationController::Instance()->FunctionStack(); }

    std::vector<int> trace;
};

TEST_F(UndoTest, SixtyActionsUndoNewestFirstAndRedo) {
    for (int number = 1; number <= 60; ++number) Do(number);
    trace.clear();
    // The 61st call finds nothing left and has to do nothing.
    for (int i = 0; i < 61; ++i) Stack().Undo();
    for (int i = 0; i < 61; ++i) Stack().Redo();

    std::vector<int> expected(121);
    // Counts from -60 to 60; without the 0 that is the undoing from newest to oldest and then the
    // redoing.
    std::iota(expected.begin(), expected.end(), -60);
    std::erase(expected, 0);
    EXPECT_EQ(trace, expected);
}

TEST_F(UndoTest, ANewActionEmptiesRedoAndASceneLoadBoth) {
    Do(1), Do(2);
    Stack().Undo();
    Do(3);
    EXPECT_THAT(Stack().GetRedoFunctions(), IsEmpty());

    // Leaves one action on each stack, so that the load has both to empty.
    Stack().Undo();
    world->RegisterScene("Next", [](Scene&) {});
    Await(world->LoadScene("Next", LoadMode::Additive));
    EXPECT_THAT(Stack().GetUndoFunctions(), IsEmpty());
    EXPECT_THAT(Stack().GetRedoFunctions(), IsEmpty());
}

TEST_F(UndoTest, DropsWhatFailsUntilSomethingSucceeds) {
    const auto first = Do(1), second = Do(2);
    Do(3, false), Do(4, false);
    // One Undo tries 4 and 3, which fail and are gone from both stacks, and ends with 2, the first
    // to succeed.
    Stack().Undo();
    EXPECT_THAT(trace, ElementsAre(1, 2, 3, 4, -4, -3, -2));
    EXPECT_THAT(Stack().GetUndoFunctions(), ElementsAre(first));
    EXPECT_THAT(Stack().GetRedoFunctions(), ElementsAre(second));
}

TEST_F(UndoTest, RefusesAnActionInsideAnUndoAndRecoversFromTheThrow) {
    // Going forward this succeeds without a trace; undoing it calls Do, which must throw before 9
    // is run. The actions that follow show that the stack is not left blocked.
    Stack().Do(std::make_shared<Command>([this](bool forward) { return forward || Do(9); }));
    EXPECT_THROW(Stack().Undo(), std::logic_error);
    Do(1), Do(2);
    Stack().Reset(true, false);
    EXPECT_THAT(trace, ElementsAre(1, 2, -2, -1));
}

} // namespace
} // namespace Testing
