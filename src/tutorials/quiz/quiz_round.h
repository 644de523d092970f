#pragma once

#include "anatomy/presenter/view_types.h"
#include "engine/scene/node.h"

#include <random>

namespace Presenters {
class AnatomyPresenter;
}

namespace Testing {

/// One structure that a quiz asks for.
class Question {
public:
    explicit Question(Engine::Ref<Presenters::ItemView> item);

    Engine::Ref<Presenters::ItemView> Item;
};

/// A set of random structures of the shown systems, each once. The puzzle builds on it.
class Test : public Engine::Object {
public:
    Test(int count, Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter, std::mt19937& random);

    int QuestionCount = 0;
    /// Whether the set could be drawn.
    bool Generated = false;
    std::vector<Question> Questions;

protected:
    Presenters::AnatomyPresenter& AnatomyPresenter() const { return *_anatomyPresenter; }

private:
    /// Of the structures with a view here; refused, with a word to the user, where there are too few.
    void GenerateQuestions(int count, std::mt19937& random);

    Engine::Ref<Presenters::AnatomyPresenter> _anatomyPresenter;
};

} // namespace Testing
