/*
 * Restarts a counter whenever it is enabled, and rewrites the whole text from it at each tick.
 */
#include "dicom/ui/append_text_animation.h"

#include "engine/engine.h"
#include "engine/ui/graphics/text.h"

using namespace Engine;

namespace VR::DICOM {

void AppendTextAnimation::OnEnable() {
    _count = 0;
    _ticking = Interval(_setup.interval).StartWith(0).Subscribe([this](int) { Advance(); });
}

void AppendTextAnimation::Advance() {
    // With min 0 and max 3 the counts run 1, 2, 3, 0, 1.
    _count = _count == _setup.max ? _setup.min : _count + 1;
    std::string text;
    for (int i = 0; i < _count; ++i) text += _setup.appendText;
    _setup.text->SetText(std::move(text));
}

} // namespace VR::DICOM
