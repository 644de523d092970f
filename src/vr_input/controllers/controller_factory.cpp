/*
 * Makes a controller from its number and later binds what is particular to its class. Both steps
 * use tables expanded from the list of classes that also yields the enumeration, so a type's
 * number is its index in each. Creation picks a maker by the number it is given, binding picks a
 * binder by `Type()`.
 */
#include "vr_input/devices/cardboard_controller.h"
#include "vr_input/devices/gaze_controller.h"
#include "vr_input/devices/gear_vr_controller.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/devices/oculus_touch_controller.h"
#include "vr_input/devices/oculus_tracked_remote.h"
#include "vr_input/devices/pose_only_controllers.h"
#include "vr_input/devices/ps4_controllers.h"
#include "vr_input/devices/vive_controller.h"
#include "vr_input/devices/voice_controller.h"
#include "vr_input/devices/wmr_controller.h"
#include "vr_input/devices/xbox_controller.h"
#include "vr_input/mapping/controller_mapping.h"

using namespace Engine;

namespace {

using Made = std::unique_ptr<InteractiveObjectController>;

template <class Controller, bool made>
Made Make(const InteractiveObjectController::Setup& setup) {
    // The branch not taken is not instantiated, so an abstract class can have a row too.
    if constexpr (made)
        return std::make_unique<Controller>(setup);
    else
        return nullptr;
}

#define OSMIRA_CONTROLLER_MAKER(name, made, hook) &Make<Controllers::name, made>,
constexpr std::array Makers{OSMIRA_CONTROLLER_CLASSES(OSMIRA_CONTROLLER_MAKER)};
#undef OSMIRA_CONTROLLER_MAKER

using Binder = void (*)(IControllerMapping&, InteractiveObjectController&);

/// A hook that does not take this class does not compile.
template <class Controller, auto hook>
void Bind(IControllerMapping& mapping, InteractiveObjectController& controller) {
    // The cast is unchecked: `Type()` must name a class that the object really is.
    if constexpr (hook != nullptr) (mapping.*hook)(static_cast<Controller&>(controller));
}

#define OSMIRA_CONTROLLER_BINDER(name, made, hook) &Bind<Controllers::name, hook>,
constexpr std::array<Binder, Makers.size()> Binders{OSMIRA_CONTROLLER_CLASSES(OSMIRA_CONTROLLER_BINDER)};
#undef OSMIRA_CONTROLLER_BINDER

} // namespace

Made InteractiveObjectController::CreateController(SupportedControllers controllerType, const Setup& setup) {
    // The table below is indexed unchecked. A negative number turns into a huge `size_t` and is
    // refused here as well.
    if (!IsKnown(controllerType)) throw std::out_of_range(fmt::format("controllerType: {}", int(controllerType)));
    return Makers[std::size_t(controllerType)](setup);
}

void InteractiveObjectController::InitDevice(IControllerMapping& mapping) {
    // Runs before the hook, and after the mapping's generic bindings.
    OnBindingOwn();
    Binders.at(std::size_t(Type()))(mapping, *this);
}
