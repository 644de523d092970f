#pragma once

#include "tutorials/quiz/quiz_model.h"

#include <random>

namespace Presenters {
class AnatomyPresenter;
}

namespace Testing {

/// The structures that a quiz may ask for: the leaves of the active systems, at the active location if one is chosen,
/// that have a view with a mesh here. Each is in it once, and so is each name, though a structure of two systems has
/// two items.
std::vector<std::int32_t> QuizPool(const Presenters::AnatomyPresenter& anatomy);

/// Draws `questionCount` different questions from `pool`, which it shuffles on the way, and for each four other ids as
/// candidates. The pool must hold more ids than questions, and no id twice.
TestModel GenerateTest(std::vector<std::int32_t>& pool, int questionCount, int timeForAnswer, std::mt19937& random);

} // namespace Testing
