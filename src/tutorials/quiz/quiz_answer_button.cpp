/*
 * Joins an option's key to the quiz: a click goes to the controller with the button's index, and
 * the verdict that comes back colours the key. The other methods pass text, colour and state on to
 * the key.
 */
#include "tutorials/quiz/quiz_answer_button.h"

#include "tutorials/quiz/quiz_controller.h"
#include "vr_ui/widgets/buttons/interactive_button_auto_scroll.h"

using namespace Engine;

namespace Testing {

void TestAnswerButton::OnFirstFrame() {
    if (!_setup.initOnLoad) return;
    ToggleScroll()
        .OnClickAsObservable()
        .Subscribe([this] {
            const Ref<TestController> controller = TestController::Instance();
            if (!controller) return;
            // No value means that the click did not count, as with a second one on the same
            // question; the key then keeps its colour.
            if (const std::optional<bool> right = controller->AnswerClicked(Index))
                ToggleScroll().SetResultColor(*right);
        })
        .AddTo(Disposable());
}

void TestAnswerButton::SetText(const std::string& text) {
    ToggleScroll().Text()->SetText(text);
    ToggleScroll().ResetPosition();
}

void TestAnswerButton::TurnOffToggle() {
    ToggleScroll().SetColor(Colors::White);
}

void TestAnswerButton::SetInteractable(bool interactable) {
    ToggleScroll().SetInteractable(interactable);
}

void TestAnswerButton::SetShown(bool shown) {
    ToggleScroll().SetActive(shown);
}

} // namespace Testing
