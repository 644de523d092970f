#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/events/handlers.h"

namespace Engine::Ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// Whether a value set from code is announced.
enum class Notify { No, Yes };

/// The base of the controls: it follows the pointer and the selection, and shows that by tinting a graphic.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// Its own switch, and that of every `CanvasGroup` above.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    SelectionState CurrentSelectionState() const;
    const Ref<Graphic>& TargetGraphic() const { return _targetGraphic; }

    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData& pointer) override;
    void OnSelect(BaseEventData&) override;
    void OnDeselect(BaseEventData&) override;

protected:
    explicit Selectable(Ref<Graphic> targetGraphic);

    void OnDisable() override;
    /// Whether this pointer may work the control now.
    bool Accepts(const PointerEventData& pointer) const;

private:
    void Change(bool& flag, bool value);

    Ref<Graphic> _targetGraphic;
    Tween _tinting;
    bool _interactable = true, _inside = false, _pressed = false, _selected = false;
};

} // namespace Engine::Ui
