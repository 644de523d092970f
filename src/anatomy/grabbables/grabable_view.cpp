/*
 * Turns an item's three counts into one of two colours and fades the renderer to it.
 */
#include "anatomy/grabbables/grabable_view.h"

#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"

using namespace Engine;

namespace Views {

Tween GrabableViewSettings::TweenFor(unsigned gazeCount, unsigned touchCount, unsigned grabCount) const {
    // Holding wins: gaze 1 and grab 0 light it, gaze 1 and grab 1 do not.
    const bool lit = grabCount == 0 && (gazeCount > 0 || touchCount > 0);
    return TweenColor(*MeshRenderer, lit ? HighlightColor : OriginalColor, TweenDuration);
}

void GrabableView::Update(const GrabableItem& item) {
    // The former fade must stop first, or two would drive the same colour.
    _colorTweener.Kill();
    _colorTweener = _settings.TweenFor(item.GazeCount(), item.TouchCount(), item.GrabCount());
}

} // namespace Views
