/*
 * Hands out fade inputs and passes the greatest of their amounts to one fader whenever an input is
 * set.
 */
#include "vr_input/fade/fade_aggregator.h"

using namespace Engine;

namespace Utilities::CameraFade {

void FadeAggregator::FadeAggregatorFader::SetFadeAmount(float value) {
    _fadeAmount = value;
    _aggregator.Apply();
}

FadeAggregator::FadeAggregatorFader& FadeAggregator::CreateFader() {
    // A list does not move its elements, so references to other inputs survive adding and
    // removing.
    return _registeredFaders.emplace_back(*this, int(_registeredFaders.size()));
}

bool FadeAggregator::DestroyFader(const Ref<FadeAggregatorFader>& fader) {
    return _registeredFaders.remove_if([&](const FadeAggregatorFader& input) { return fader.Get() == &input; }) > 0;
}

void FadeAggregator::Apply() const {
    float darkest = 0;
    // Inputs of 0.3 and 0.8 show 0.8; once the second is set to 0.1, 0.3 shows.
    for (const FadeAggregatorFader& input : _registeredFaders) darkest = std::max(darkest, input.FadeAmount());
    if (_fader) _fader->SetFadeAmount(darkest);
}

} // namespace Utilities::CameraFade
