#pragma once

#include "engine/ui/events/raycaster.h"

namespace Engine::Ui {

class CanvasMesh;
class CanvasGroup;
class Graphic;
class RectTransform;

/// Draws the graphics on and below its node, in the order of the tree, as one mesh: one draw call, and one more for
/// each texture after the first. It rewrites only the graphics that changed, and moving it as a whole rewrites none. A
/// canvas further down draws its own part. It also finds the graphic under a pointer, without any graphics device.
///
/// A world canvas is as large as its rectangle times its node's scale, and is read from -z. A screen canvas sets its
/// own pose and size, so that world coordinates below it are pixels.
class Canvas final : public Raycaster {
public:
    struct Setup {
        bool screenSpace = false;
        /// On the screen, the canvas is scaled to be this many units high.
        float referenceHeight = 720;
        /// A higher one is drawn later, whatever its distance.
        int sortingOrder = 0;
        /// In the world, it shows through whatever stands before it.
        bool alwaysOnTop = false;
    };
    explicit Canvas(Setup setup);
    Canvas() : Canvas(Setup{}) {}
    ~Canvas() override;

    /// None for a screen canvas; else the main camera, unless another was set.
    Ref<Camera> EventCamera() const override;
    void SetEventCamera(Ref<Camera> camera) { _eventCamera = std::move(camera); }
    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;

    /// How many times a graphic's vertices have been written, for measuring.
    std::size_t GraphicsWritten() const { return _graphicsWritten; }

    /// Some graphic or group has changed or moved.
    void Invalidate() { _stale = true; }
    /// Graphics or groups have come, gone or changed their order.
    void InvalidateTree() { _stale = _treeStale = true; }

private:
    struct Element;

    void OnEnable() override;
    void OnDisable() override;
    void OnEndOfFrame() override;

    void FitToScreen();
    void Refresh();
    void Collect(Node& node, int parent);
    void Settle(Element& element);
    void Draw();

    Setup _setup;
    Ref<RectTransform> _rect;
    Ref<Camera> _eventCamera;
    std::vector<Element> _elements; ///< The active nodes, each after its parent.
    CompositeDisposable _treeWatches;
    std::unique_ptr<CanvasMesh> _mesh;
    std::size_t _graphicsWritten = 0;
    bool _stale = true, _treeStale = true, _undrawn = true, _reordered = true;
};

} // namespace Engine::Ui
