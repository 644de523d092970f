#pragma once

// What the main menu needs of the two quizzes. With neither wired, their keys stay hidden.

namespace Presenters {

class IChooseQuiz {
public:
    virtual ~IChooseQuiz() = default;
    /// False if the shown systems have too few structures.
    virtual bool CmdStartTest() = 0;
    virtual void CmdCancelTest() = 0;
};

class IPuzzleQuiz {
public:
    virtual ~IPuzzleQuiz() = default;
    /// False if no puzzle can be made.
    virtual bool StartPuzzleTest() = 0;
    /// Does nothing while none runs.
    virtual void FinishPuzzleTest() = 0;
};

} // namespace Presenters
