#pragma once

#include "engine/scene/node.h"
#include "engine/ui/events/pointer_event_data.h"

namespace Engine::Ui {
class EventSystem;
}

namespace EventSystemHelpers {

/// One pointer with one button and a wheel, which sends widgets their enter, exit, press, click, drag and scroll
/// events. Its owner calls `Process` in each frame, and once with the button up before `DeactivateModule`.
class EventSystemProcessor {
public:
    explicit EventSystemProcessor(Engine::Ui::EventSystem& eventSystem) : _eventSystem(eventSystem) {}
    virtual ~EventSystemProcessor() = default;

    /// `scrollValue` is in notches of a wheel.
    void Process(Engine::Vec2 screenPosition, bool buttonPressed, Engine::Vec2 scrollValue);
    /// Ends a drag if the application has lost the user's input.
    void UpdateModule();
    void ActivateModule();
    /// Leaves whatever it was over, and selects nothing.
    void DeactivateModule();
    /// The press under way ends in no click when it is let go.
    void CancelClick() { _pointer.eligibleForClick = false; }

    const Engine::Ui::PointerEventData& MouseButtonEventData() const { return _pointer; }
    /// What takes a scroll here. Known before the first, so that a flick of the stick over a list is never a teleport.
    const Engine::Ref<Engine::Node>& ScrollHandler() const { return _scrollHandler; }

protected:
    virtual void ProcessMove(Engine::Ui::PointerEventData& pointer);
    virtual void ProcessDrag(Engine::Ui::PointerEventData& pointer);

private:
    void Press();
    void Release();
    void MoveOnto(const Engine::Ref<Engine::Node>& target);

    Engine::Ui::EventSystem& _eventSystem;
    Engine::Ui::PointerEventData _pointer;
    std::vector<Engine::Ui::RaycastResult> _raycastResultCache;
    bool _lastButtonDown = false;
    Engine::Ref<Engine::Node> _scrollHandler;
};

} // namespace EventSystemHelpers
