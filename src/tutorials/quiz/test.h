#pragma once

#include "anatomy/presenter/view_types.h"
#include "engine/engine.h"

#include <random>

namespace Presenters {
class AnatomyPresenter;
}

namespace Testing {

/// One structure that a quiz asks for, and how it went.
class Question {
public:
    enum class QuestionState { Correct = 0, Skipped = 1, Wrong = 2 };

    explicit Question(Engine::Ref<Presenters::ItemView> item);

    Engine::Ref<Presenters::ItemView> Item;
    QuestionState State = QuestionState::Correct;
    bool WasValidated = false;

    std::string Text() const;
};

/// A set of random structures of the shown systems, each once, read one after the other. The puzzle builds on it.
class Test : public Engine::Object {
public:
    Test(int count, Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter, std::mt19937& random);

    int QuestionCount = 0;
    /// Whether the set could be drawn.
    bool Generated = false;
    std::vector<Question> Questions;

    /// Null once every question has been read.
    const Question* GetQuestion();
    std::string GetProgress() const;
    /// To the log.
    void DisplayResults();

protected:
    Presenters::AnatomyPresenter& AnatomyPresenter() const { return *_anatomyPresenter; }

private:
    /// Of the structures with a view here; refused, with a word to the user, where there are too few.
    void GenerateQuestions(int count, std::mt19937& random);

    Engine::Ref<Presenters::AnatomyPresenter> _anatomyPresenter;
    int _currentQuestion = 0;
    bool _completed = false;
    int _correct = 0, _skipped = 0, _wrong = 0;
};

} // namespace Testing
