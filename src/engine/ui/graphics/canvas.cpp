/*
 * Turns a tree of graphics into one mesh and answers raycasts against it. Refresh collects the
 * elements again if the tree is stale, then settles the matrix, alpha and clip of each from its
 * parent; Draw writes the quads of what changed. The end of a frame runs both, while Raycast runs
 * Refresh alone and leaves the drawing marked as due. Elements lie parents first, an order on
 * which both the settling and the search for the topmost hit depend.
 */
#include "engine/ui/graphics/canvas.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/canvas_mesh.h"
#include "engine/ui/graphics/rect_collider.h"

#include <glm/gtx/transform.hpp>

#include <algorithm>

namespace Engine::Ui {
namespace {

// Added to the order of a screen canvas to lift it over world canvases: a screen canvas of order 2
// reports 10002 and precedes a world canvas of order 50.
constexpr int ScreenSortingOrder = 10000;

Rect Transformed(Rect rect, const Mat4& matrix) {
    const Bounds box = Bounds{Vec3(rect.min, 0), Vec3(rect.max, 0)}.Transformed(matrix);
    return {box.min, box.max};
}

template <class T>
std::vector<Ref<T>> LiveOn(const Node& node) {
    std::vector<Ref<T>> components = node.GetAll<T>();
    std::erase_if(components, [](const Ref<T>& component) { return !component->IsActiveAndEnabled(); });
    return components;
}

} // namespace

/// An active node, with what it inherits from those above.
struct Canvas::Element {
    /// A graphic's place in the mesh.
    struct Drawing {
        Ref<Graphic> graphic;
        // The quads reserved in the mesh, which may be more than the graphic fills now.
        std::size_t first = 0, count = 0;
        const Texture* texture = nullptr;
    };

    Ref<Node> node;
    // An index into the element list, or -1 for the canvas's own node. It stays valid when the
    // vector grows, as a pointer would not.
    int parent = -1;
    std::vector<Drawing> drawings;
    std::vector<Ref<CanvasGroup>> groups;
    Ref<RectCollider> collider;

    // Empty until the first settling, so a new element below the root counts as changed.
    std::optional<std::tuple<Vec3, Quat, Vec3>> localPose;
    Mat4 toCanvas;
    std::optional<Rect> clip;
    float alpha = 1;
    bool changed = false; ///< In the latest refresh.
    // Kept until Draw takes it, since several refreshes may run before one draw and each works out
    // `changed` afresh.
    bool undrawn = true;

    void AddQuads(Graphic& graphic, std::vector<Quad>& quads) const {
        quads.clear();
        if (clip && IsEmpty(Intersection(*clip, Transformed(graphic.GetRectTransform().GetRect(), toCanvas))) &&
            !dynamic_cast<ILayoutContent*>(&graphic)) // A text may reach beyond its rectangle.
            return;
        graphic.AddQuads(quads);
        // Quads partly inside the clip stay whole here; the clip itself goes to the mesh through
        // PlacingOf.
        if (clip)
            std::erase_if(quads, [&](const Quad& quad) {
                return IsEmpty(Intersection(*clip, Transformed(quad.rect, toCanvas)));
            });
    }
    CanvasMesh::Placing PlacingOf(const Graphic& graphic) const {
        return {toCanvas, clip, graphic.Tint() * Colors::White.WithAlpha(alpha)};
    }
};

Canvas::Canvas(Setup setup)
    : _setup(setup),
      _rect(GetNode().GetOrAdd<RectTransform>()),
      _mesh(std::make_unique<CanvasMesh>(GetNode(), setup.screenSpace, setup.alwaysOnTop, setup.sortingOrder)) {
    FitToScreen();
}

Canvas::~Canvas() = default;

Ref<Camera> Canvas::EventCamera() const {
    if (_setup.screenSpace) return nullptr;
    return _eventCamera ? _eventCamera : Camera::Main();
}

void Canvas::OnEnable() {
    _mesh->SetVisible(true);
    InvalidateTree();
    // Widgets note where they rest as they are created, which is next.
    _rect->UpdateLayout();
}

void Canvas::OnDisable() {
    _mesh->SetVisible(false);
}

void Canvas::OnEndOfFrame() {
    Refresh();
    if (std::exchange(_undrawn, false)) Draw();
}

void Canvas::FitToScreen() {
    if (!_setup.screenSpace) return;
    const Vec2 pixels = Service<Graphics>().ScreenSize();
    // The canvas is always referenceHeight units high: at 1920 by 1080 pixels and a reference of
    // 720, the scale is 1.5 and the size 1280 by 720.
    const float scale = pixels.y / _setup.referenceHeight;
    Node& node = GetNode();
    _rect->SetSize(pixels / scale);
    if (node.LocalScale() != Vec3(scale)) node.SetLocalScale(scale);
    if (const Pose pose{Vec3(pixels / 2.f, 0)}; node.GetPose() != pose) node.SetPose(pose);
}

void Canvas::Refresh() {
    FitToScreen();
    _rect->UpdateLayout();
    World::Current().FlushPoseChanges();
    // Read only after the calls above, so that whatever they mark stale is dealt with in this same
    // refresh.
    if (!std::exchange(_stale, false)) return;
    if (std::exchange(_treeStale, false)) {
        // Collect subscribes to each node anew, so the old watches must go or one change would be
        // reported several times.
        _treeWatches.Clear();
        _elements.clear();
        Collect(GetNode(), -1);
        _reordered = true;
    }
    for (Element& element : _elements) Settle(element);
    _undrawn = true;
}

void Canvas::Collect(Node& node, int parent) {
    Element element{.node = node, .parent = parent};
    element.groups = LiveOn<CanvasGroup>(node);
    element.collider = node.Get<RectCollider>();
    for (const Ref<Graphic>& graphic : LiveOn<Graphic>(node)) {
        graphic->_canvas = this;
        element.drawings.push_back({graphic});
    }
    const int index = int(_elements.size());
    // Pushed before its children are visited, which gives the depth-first order in which later
    // elements lie over earlier ones.
    _elements.push_back(std::move(element));

    node.ChildrenChanged().Subscribe([this] { InvalidateTree(); }).AddTo(_treeWatches);
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (Node& child = node.Child(i); child.IsActiveSelf() && !child.Get<Canvas>()) Collect(child, index);
}

/// Compares local poses, since world poses all change whenever the canvas itself is carried about.
void Canvas::Settle(Element& element) {
    const Element* parent = element.parent < 0 ? nullptr : &_elements[element.parent];
    const Node& node = *element.node;
    const std::tuple pose(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
    element.changed = parent && (std::exchange(element.localPose, pose) != pose || parent->changed);
    // An element with groups goes on even if nothing moved, because the alpha or clipping of a
    // group can change without any pose changing.
    if (!element.changed && element.groups.empty()) return;

    if (element.changed)
        element.toCanvas = parent->toCanvas * glm::translate(node.LocalPosition()) *
                           glm::mat4_cast(node.LocalRotation()) * glm::scale(node.LocalScale());
    float alpha = parent ? parent->alpha : 1;
    std::optional<Rect> clip = parent ? parent->clip : std::nullopt;
    for (const Ref<CanvasGroup>& group : element.groups) {
        alpha *= group->Alpha();
        if (!group->Clips()) continue;
        const Rect own = Transformed(node.Get<RectTransform>()->GetRect(), element.toCanvas);
        // Nested clips only narrow: 0 to 100 inside 50 to 200 leaves 50 to 100. Without a clip
        // from above, the rectangle is intersected with itself and stays as it is.
        clip = Intersection(own, clip.value_or(own));
    }
    // Marking the element here also passes a new alpha or clip down, since the children test their
    // parent's mark.
    element.changed |= std::exchange(element.alpha, alpha) != alpha;
    element.changed |= std::exchange(element.clip, clip) != clip;
    element.undrawn |= element.changed;

    if (element.changed && element.collider && clip) {
        // The clip is held in canvas space and the collider takes it in that of its node. A node
        // scaled to 0 has no usable inverse, which the finite test catches.
        const Rect local = Transformed(*clip, glm::inverse(element.toCanvas));
        element.collider->SetClip(IsEmpty(*clip) || !IsFinite(Vec3(local.Size(), 0)) ? Rect() : local);
    } else if (element.collider && !clip) {
        element.collider->SetClip({});
    }
}

void Canvas::Draw() {
    std::vector<Quad> quads;
    const std::size_t writtenBefore = _graphicsWritten;
    // Graphics are rewritten where they lie, until one of them no longer fits there. Then all are laid anew.
    const auto write = [&](bool anew) {
        if (anew) _mesh->Clear();
        for (Element& element : _elements) {
            const bool undrawn = std::exchange(element.undrawn, false);
            for (Element::Drawing& drawing : element.drawings) {
                Graphic& graphic = *drawing.graphic;
                if (!std::exchange(graphic._changed, false) && !undrawn && !anew) continue;
                element.AddQuads(graphic, quads);
                const std::shared_ptr<Texture> texture = graphic.MainTexture();
                if (anew) drawing = {graphic, _mesh->Append(quads.size(), texture), quads.size(), texture.get()};
                // Stopping halfway loses nothing, although some marks are already cleared, because
                // the pass that lays all anew ignores them. That pass cannot stop here, having
                // just reserved the exact count.
                if (quads.size() > drawing.count || texture.get() != drawing.texture) return false;
                // A graphic that shrank from 10 quads to 7 overwrites its last 3 with clear ones,
                // or the old ones would stay visible.
                quads.resize(drawing.count, {.color = Colors::Clear});
                _mesh->Write(drawing.first, quads, element.PlacingOf(graphic));
                ++_graphicsWritten;
            }
        }
        return true;
    };
    // After a new collection the drawings have no places yet, so the attempt to write in place is
    // skipped.
    const bool anew = std::exchange(_reordered, false) || !write(false);
    if (anew) write(true);
    // A mesh laid anew is submitted even if nothing was written, since clearing it removed the old
    // quads.
    if (anew || _graphicsWritten != writtenBefore) _mesh->Submit();
}

void Canvas::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    const Ref<Camera> camera = EventCamera();
    if (!camera && !_setup.screenSpace) return;
    // This may move or resize the canvas and its parts, so it precedes every measurement below.
    Refresh();
    const Ray ray = ScreenRay(camera, pointer.position);
    const std::optional<float> distance = Plane{GetNode().Position(), GetNode().Forward()}.Intersect(ray);
    if (!distance) return;
    const Vec2 onCanvas = GetNode().InverseTransformPoint(ray.At(*distance));

    const auto blocks = [this](const Element& element) {
        // Climbs from the element to the root; one group on the way that does not block lets the
        // pointer through.
        for (int at = int(&element - _elements.data()); at >= 0; at = _elements[at].parent)
            for (const Ref<CanvasGroup>& group : _elements[at].groups)
                if (!group->BlocksRaycasts()) return false;
        return true;
    };
    // Runs backwards, since what is drawn last lies on top and results must come topmost first.
    for (std::size_t i = _elements.size(); i-- > 0;) {
        const Element& element = _elements[i];
        // An element gives at most one hit, however many graphics it has, and its first raycast
        // target stands for it.
        const auto target = std::ranges::find_if(
            element.drawings, [](const Element::Drawing& drawing) { return drawing.graphic->IsRaycastTarget(); });
        if (target == element.drawings.end() || (element.clip && !element.clip->Contains(onCanvas))) continue;
        RectTransform& rect = target->graphic->GetRectTransform();
        const std::optional<Vec2> point = rect.LocalPoint(ray);
        if (!point || !rect.GetRect().Contains(*point) || element.node->Scale().x == 0 || !blocks(element)) continue;
        results.push_back({.node = element.node,
                           .raycaster = this,
                           .worldPosition = element.node->TransformPoint(Vec3(*point, 0)),
                           .distance = *distance,
                           .sortingOrder = _setup.sortingOrder + (_setup.screenSpace ? ScreenSortingOrder : 0)});
    }
}

} // namespace Engine::Ui
