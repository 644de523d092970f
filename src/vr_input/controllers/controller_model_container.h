#pragma once

#include "engine/scene/node.h"
#include "vr_input/controllers/controller_info.h"

/// The left and the right model of one kind of controller.
struct HandedTemplate {
    Engine::Template left, right;

    /// The right one stands for no hand.
    const Engine::Template& For(ControllerHandedness hand) const {
        return hand == ControllerHandedness::Left ? left : right;
    }
};

/// What the controllers of other people in a room look like. The input settings hold it. Any template may be empty.
struct ControllerModelContainer {
    HandedTemplate standard, acer, oculusQuest, oculusQuest2, oculusRift, odyssey;
    Engine::Template aimController, gearVr, motionController, oculusGo, vive, wirelessController;

    const Engine::Template& GetControllerTemplate(ControllerModels model, ControllerHandedness handedness) const;
};
