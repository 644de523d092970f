/*
 * Picks the template that shows another person's controller, by model and, where there is a pair,
 * by hand. The reference points into the container, so it lasts no longer than that does.
 */
#include "vr_input/controllers/controller_model_container.h"

const Engine::Template& ControllerModelContainer::GetControllerTemplate(ControllerModels model,
                                                                        ControllerHandedness handedness) const {
    using enum ControllerModels;
    switch (model) {
    // With no hand, `For` would give the right one of the pair, so that case is taken out first.
    case Default: return handedness == ControllerHandedness::None ? vive : standard.For(handedness);
    case Acer: return acer.For(handedness);
    case AimController: return aimController;
    case GearVr: return gearVr;
    case MotionController: return motionController;
    case OculusGo: return oculusGo;
    case OculusQuest: return oculusQuest.For(handedness);
    case OculusQuest2: return oculusQuest2.For(handedness);
    case OculusRift: return oculusRift.For(handedness);
    case Odyssey: return odyssey.For(handedness);
    case WirelessController: return wirelessController;
    case Vive:
    case Count: break;
    }
    // And what a peer sends that is no model.
    return vive;
}
