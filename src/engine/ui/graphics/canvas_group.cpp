/*
 * Passes a group's changes on to the nearest canvas above, if there is one. A new alpha or size
 * only marks that canvas as stale, while a group that is enabled or disabled marks its tree too.
 */
#include "engine/ui/graphics/canvas_group.h"

#include "engine/ui/graphics/canvas.h"
#include "engine/ui/layout/rect_transform.h"

namespace Engine::Ui {

CanvasGroup::CanvasGroup(Setup setup) : _setup(setup) {
    // Only a clipping group depends on the size of its rectangle.
    if (setup.clips)
        GetNode()
            .GetOrAdd<RectTransform>()
            .Resized()
            .Subscribe([this] { InvalidateCanvas(false); })
            .AddTo(Disposable());
}

void CanvasGroup::SetAlpha(float alpha) {
    if (std::exchange(_setup.alpha, alpha) != alpha) InvalidateCanvas(false);
}

void CanvasGroup::InvalidateCanvas(bool tree) {
    if (const auto canvas = GetNode().GetInParents<Canvas>()) tree ? canvas->InvalidateTree() : canvas->Invalidate();
}

Tween TweenFade(CanvasGroup& group, float end, Seconds duration) {
    return TweenValue(
        group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, end, duration);
}

} // namespace Engine::Ui
