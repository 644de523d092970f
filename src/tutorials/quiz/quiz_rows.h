#pragma once

#include "engine/scene/node.h"

namespace UI {
class InteractiveButtonAutoScroll;
}

namespace Testing {

class TestAnswerButton;

/// What a template of the quiz's rows makes: the node that goes with the row, and its key.
struct TestRow {
    Engine::Ref<Engine::Node> root;
    Engine::Ref<UI::InteractiveButtonAutoScroll> button;
    /// Only on rows of results.
    Engine::Ref<TestAnswerButton> answerButton;
};
using RowTemplate = std::function<TestRow(Engine::Node& parent)>;

} // namespace Testing
