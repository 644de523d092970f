#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/layout/rect_transform.h"

namespace Engine {
class Texture;
}

namespace Engine::Ui {

class Canvas;

/// The one thing that a canvas draws, in a graphic's own space.
struct Quad {
    enum class Kind { Shape, Glyph, Texture };

    Kind kind = Kind::Shape;
    Rect rect, uv;
    Color color;
    Rect shape;       ///< The rounded rectangle, and the centre of a sweep.
    float radius = 0; ///< Of the shape's corners.
    float border = 0; ///< A shape is only a frame this wide; a glyph gets a dark outline, in ems.
    float sweep = 1;  ///< The fraction of a turn that shows, from the top; negative for anticlockwise.
};

/// Something drawn in its node's rectangle by the nearest `Canvas` above, over its parent and its earlier siblings.
class Graphic : public Component {
public:
    RectTransform& GetRectTransform() const { return *_rect; }

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
    /// A second factor of the colour, with which a control shows its state.
    Color Tint() const { return _tint; }
    void SetTint(Color tint);

    /// Whether the event system's rays stop here. The VR pointer's rays see only colliders.
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    virtual void AddQuads(std::vector<Quad>& quads) = 0;
    /// What its `Texture` quads show.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

protected:
    Graphic(Color color, bool raycastTarget);

    /// Its quads have changed.
    void Redraw();

private:
    friend class Canvas;

    void OnEnable() final;
    void OnDisable() final;
    void OnPoseChanged() final;

    Ref<RectTransform> _rect;
    Ref<Canvas> _canvas;
    Color _color, _tint = Colors::White;
    bool _raycastTarget, _changed = true;
};

Tween TweenColor(Graphic& graphic, Color end, Seconds duration);
/// Alpha only.
Tween TweenFade(Graphic& graphic, float end, Seconds duration);

} // namespace Engine::Ui
