/*
 * Joins the clicks of the three keys into one signal that the question is done, whichever answer
 * it was.
 */
#include "mobile_ui/rating/app_rating_additional_content.h"

#include "engine/ui/controls/button.h"

using namespace Engine;

namespace Mobile::UI {

void AppRatingAdditionalContent::OnCreate() {
    for (const auto& button : {_setup.button, _setup.button2, _setup.button3})
        button->Clicked().Subscribe([this] { InvokeModalFinished(); }).AddTo(Disposable());
}

} // namespace Mobile::UI
