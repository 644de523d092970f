#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/interaction/contracts.h"

class InteractiveObjectController;
namespace Modules {
class IHideable;
}
namespace Views {
class IHighlightable;
}
namespace Presenters {
class AnatomyPresenter;
}

/// What a controller can do to the anatomy. Each binding lasts until its controller is bound anew.
namespace Presenters::PlayerHandlerExtensions {

using ItemStream = Engine::Observable<Engine::Ref<Views::IExistential>>;

/// While the hide tool is on, hides what the stream delivers. It can be undone.
void SetHidden(const ItemStream& hideEvent, InteractiveObjectController& controller);
void SetHidden(const Engine::Ref<Modules::IHideable>& item);
/// While the highlight tool is on, switches the highlight of what the stream delivers. It can be undone.
void SetHighlighted(const ItemStream& highlightEvent, InteractiveObjectController& controller);
void SetHighlighted(const Engine::Ref<Views::IHighlightable>& item);

/// Refuses structures while a tool or ant mode is on, and whatever a room shares while interaction is switched off.
std::function<bool(const Engine::Ref<Views::IPickable>&)>
DefaultGrabCondition(Engine::Ref<AnatomyPresenter> anatomyPresenter);
/// A bone in place of one of its regions; anything else as it is.
Engine::Ref<Views::IPickable> SubpartSelector(const Engine::Ref<Views::IPickable>& item);

void ReturnAllMovedItems(const Engine::Observable<>& returnEvent, InteractiveObjectController& controller);
/// Turns and raises the body at a speed given by `moveValue`: a stick's deflection, or how far a mouse has been
/// dragged.
void MoveContainer(const Engine::Observable<>& moveStarted, const Engine::Observable<>& moveCompleted,
                   const Engine::ReadOnlyReactiveProperty<Engine::Vec2>& moveValue,
                   const Engine::Ref<AnatomyPresenter>& anatomyPresenter, InteractiveObjectController& controller,
                   bool mouse);

} // namespace Presenters::PlayerHandlerExtensions
