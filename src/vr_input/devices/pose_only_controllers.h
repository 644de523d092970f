/*
 * Defines controllers that add no elements of their own. A template answers `Type()` with its
 * argument, and each class below it fixes that argument.
 */
#pragma once

#include "vr_input/controllers/interactive_object_controller.h"

/// Devices that point, but whose buttons no device layer reads.
namespace Controllers {

template <SupportedControllers Kind>
class PoseOnlyController : public InteractiveObjectController {
public:
    explicit PoseOnlyController(const Setup& setup) : InteractiveObjectController(setup) {}
    SupportedControllers Type() const override { return Kind; }
};

// An inherited constructor keeps the access it has in the base, so this one is public although the
// line stands in the private part.
class DaydreamController final : public PoseOnlyController<SupportedControllers::DaydreamController> {
    using PoseOnlyController::PoseOnlyController;
};

class HololensController final : public PoseOnlyController<SupportedControllers::HololensController> {
    using PoseOnlyController::PoseOnlyController;
};

class OpenVrController : public PoseOnlyController<SupportedControllers::OpenVrController> {
    using PoseOnlyController::PoseOnlyController;
};

} // namespace Controllers
