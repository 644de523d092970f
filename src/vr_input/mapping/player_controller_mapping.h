#pragma once

#include "vr_input/mapping/default_controller_mapping.h"

namespace Presenters {

/// The mapping of a plain rig: the default one, and grabbing on the grip, the trigger and the left mouse button.
class PlayerControllerMapping : public DefaultControllerMapping {
public:
    PlayerControllerMapping(Presenters::PlayerHandler& playerHandler, ::InputSettings& inputSettings,
                            Presenters::InteractionPresenter& interactionPresenter)
        : DefaultControllerMapping(playerHandler, inputSettings, interactionPresenter) {}

    void InitGenericController(InteractiveObjectController& controller) override;
    void InitMouse(Controllers::MouseController& controller) override;
};

} // namespace Presenters
