/*
 * Answers for a painted region through its host: text comes from the bone's item view, and the
 * highlight follows the count of gazes.
 */
#include "anatomy/items/subpart_instance.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"

using namespace Engine;

namespace VR::Views {

namespace {

// Null for a host that is no item view; both callers then use empty text.
const InteractiveAnatomyItemInstance* BoneOf(const ISubpartHost& host) {
    return dynamic_cast<const InteractiveAnatomyItemInstance*>(&host);
}

} // namespace

std::string SubpartInstance::Description() const {
    const auto* bone = BoneOf(_host);
    return bone ? bone->Description() : std::string();
}

std::string SubpartInstance::GetDisplayText() const {
    const auto* bone = BoneOf(_host);
    return ::Views::DisplayText(*this, bone ? bone->DescriptionText() : std::string());
}

void SubpartInstance::OnGazeOn() {
    if (_gazeCount == 0) _host.SetSubpartHighlighted(_data, true);
    ++_gazeCount;
}

void SubpartInstance::OnGazeOff() {
    if (_gazeCount == 1) _host.SetSubpartHighlighted(_data, false);
    // An extra call at zero changes nothing, so the unsigned count cannot wrap.
    if (_gazeCount > 0) --_gazeCount;
}

} // namespace VR::Views
