#pragma once

#include "engine/scene/node.h"

namespace Engine {
class Camera;
}

namespace Engine::Ui {

class Raycaster;

/// What a pointer is over. Empty when `node` is.
struct RaycastResult {
    Ref<Node> node;
    Ref<Raycaster> raycaster;
    Vec3 worldPosition;
    float distance = 0;
    int sortingOrder = 0;
};

struct BaseEventData {
    bool used = false;
    void Reset() { used = false; }
};

enum class PointerButton { Left, Right, Middle };
enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

/// The state of one pointer, kept by whoever drives the events from a device. Positions are screen pixels.
struct PointerEventData : BaseEventData {
    PointerButton button = PointerButton::Left;
    Vec2 position, delta, scrollDelta, pressPosition;
    RaycastResult currentRaycast, pressRaycast;

    Ref<Node> pointerEnter;
    std::vector<Ref<Node>> hovered;
    Ref<Node> pointerPress, lastPress; ///< Written by `SetPointerPress`.
    Ref<Node> rawPointerPress, pointerClick, pointerDrag;

    bool eligibleForClick = false, useDragThreshold = true, dragging = false;
    int clickCount = 0;
    float clickTime = 0;

    /// A change makes the one before the last press.
    void SetPointerPress(const Ref<Node>& node) {
        if (pointerPress != node) lastPress = std::exchange(pointerPress, node);
    }
    /// The camera through which the press was made; none on a screen canvas.
    Ref<Camera> PressCamera() const;
    /// The ray through `position`, as the pressed canvas sees it.
    Ray PressRay() const;
};

/// The ray through a point of the screen; without a camera, the one that meets screen canvases there.
Ray ScreenRay(const Ref<Camera>& camera, Vec2 position);

} // namespace Engine::Ui
