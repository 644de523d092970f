#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Engine::Ui {

/// Fades, locks or clips its node and everything below it.
class CanvasGroup : public Component {
public:
    struct Setup {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        /// Nothing shows, or is hit, outside the node's rectangle.
        bool clips = false;
    };
    explicit CanvasGroup(Setup setup);
    CanvasGroup() : CanvasGroup(Setup{}) {}

    float Alpha() const { return _setup.alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _setup.interactable; }
    void SetInteractable(bool interactable) { _setup.interactable = interactable; }
    bool BlocksRaycasts() const { return _setup.blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _setup.blocksRaycasts = blocks; }
    bool Clips() const { return _setup.clips; }

private:
    void OnEnable() override { InvalidateCanvas(true); }
    void OnDisable() override { InvalidateCanvas(true); }
    void InvalidateCanvas(bool tree);

    Setup _setup;
};

/// A group that clips. The clip is a rectangle along the canvas's axes, and costs no draw call.
class Mask final : public CanvasGroup {
public:
    Mask() : CanvasGroup({.clips = true}) {}
};

Tween TweenFade(CanvasGroup& group, float end, Seconds duration);

} // namespace Engine::Ui
