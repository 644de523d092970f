/*
 * Picks the model template for a headset and a hand, builds it once and keeps it.
 */
#include "vr_input/devices/controller_helper.h"

using namespace Engine;

namespace Controllers {

Node& ControllerHelper::GetControllerObjectForSystemHeadsetType(HeadsetKind headset, ControllerHandedness hand) {
    // The first call settles the model; a later call with another headset or hand gets the same
    // one.
    if (_model) return *_model;
    const bool quest2 = headset == HeadsetKind::Quest2 || headset == HeadsetKind::LinkQuest2;
    const HandedTemplate& models = quest2                            ? _setup.quest2
                                   : headset == HeadsetKind::RiftCv1 ? _setup.rift
                                                                     : _setup.questAndRiftS;
    const Template& build = models.For(hand);
    // Without a template this node itself serves as the model.
    _model = build ? GetNode().Instantiate("Controller model", build) : GetNode();
    return *_model;
}

} // namespace Controllers
