#pragma once

#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"

/// Lets rays through an image for as long as a mouse press lasts that began outside a scroll view.
/// Lives on the scroll view's node.
class ScrollViewController final : public Engine::Component,
                                   public Engine::Ui::IPointerDownHandler,
                                   public Engine::Ui::IPointerClickHandler {
public:
    explicit ScrollViewController(Engine::Ref<Engine::Ui::Image> raycastImage)
        : _raycastImage(std::move(raycastImage)) {}

    /// For every image that was under the scroll view at its creation.
    void SetImagesRaycastTargets(bool value);

    void OnPointerDown(Engine::Ui::PointerEventData&) override { _isClicked = true; }
    void OnPointerClick(Engine::Ui::PointerEventData&) override { _isClicked = false; }

private:
    void OnCreate() override;
    /// Late, so that the press has reached the scroll view.
    void OnLateFrame() override;

    Engine::Ref<Engine::Ui::Image> _raycastImage;
    std::vector<Engine::Ref<Engine::Ui::Image>> _raycastImages;
    bool _isClicked = false;
};
