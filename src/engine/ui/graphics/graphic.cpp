/*
 * Tells the canvas what has become of a graphic. A new colour, tint or size marks its quads as
 * changed, a new pose only makes the canvas stale, and enabling or disabling makes its tree stale.
 * The canvas is looked up on enabling and remembered from then on.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/ui/graphics/canvas.h"

namespace Engine::Ui {

Graphic::Graphic(Color color, bool raycastTarget)
    : _rect(GetNode().GetOrAdd<RectTransform>()), _color(color), _raycastTarget(raycastTarget) {
    WatchPose();
    _rect->Resized().Subscribe([this] { Redraw(); }).AddTo(Disposable());
}

void Graphic::SetColor(Color color) {
    if (std::exchange(_color, color) != color) Redraw();
}

void Graphic::SetTint(Color tint) {
    if (std::exchange(_tint, tint) != tint) Redraw();
}

void Graphic::Redraw() {
    // Set even without a canvas or while disabled, so that the change is not lost before the
    // graphic is next drawn.
    _changed = true;
    if (_canvas && IsActiveAndEnabled()) _canvas->Invalidate();
}

void Graphic::OnEnable() {
    _canvas = GetNode().GetInParents<Canvas>();
    if (_canvas) _canvas->InvalidateTree();
}

void Graphic::OnDisable() {
    if (_canvas) _canvas->InvalidateTree();
}

void Graphic::OnPoseChanged() {
    if (_canvas) _canvas->Invalidate();
}

Tween TweenColor(Graphic& graphic, Color end, Seconds duration) {
    return TweenValue(
        graphic, [&graphic] { return graphic.GetColor(); }, [&graphic](Color color) { graphic.SetColor(color); }, end,
        duration);
}

Tween TweenFade(Graphic& graphic, float end, Seconds duration) {
    return TweenValue(
        graphic, [&graphic] { return graphic.Alpha(); }, [&graphic](float alpha) { graphic.SetAlpha(alpha); }, end,
        duration);
}

} // namespace Engine::Ui
