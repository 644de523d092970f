#include "engine/ui/graphics/rect_collider.h"

#include "engine/physics/collider.h"
#include "engine/ui/layout/rect_transform.h"

namespace Engine::Ui {

RectCollider::RectCollider(Setup setup)
    : _setup(setup), _rect(GetNode().GetOrAdd<RectTransform>()), _box(GetNode().Add<BoxCollider>()) {
    _rect->Resized().Subscribe([this] { Fit(); }).AddTo(Disposable());
}

void RectCollider::SetClip(std::optional<Rect> clip) {
    if (std::exchange(_clip, clip) != clip) Fit();
}

void RectCollider::Fit() {
    Rect rect = _rect->GetRect();
    if (_clip) rect = Intersection(rect, *_clip);
    // Only a change is passed on, since the collider's switch is also its widget's to use.
    if (std::exchange(_hidden, IsEmpty(rect)) != IsEmpty(rect)) _box->SetEnabled(!_hidden);
    if (_hidden) return;
    _box->SetCenter({rect.Center(), _setup.front + _setup.depth / 2});
    _box->SetSize({rect.Size(), _setup.depth});
}

} // namespace Engine::Ui
