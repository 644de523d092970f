/*
 * Keeps a queue of unmade changes for each instance id. Hold adds to a queue and strikes what the
 * new change replaces, DropFocus strikes the focus changes from all queues, and Take hands a queue
 * over and removes it. A key in the map means that something waits.
 */
#include "dicom/modules/arriving_view_changes.h"

#include <algorithm>
#include <utility>

namespace Dicom::Modules::Networking {

void ArrivingViewChanges::Hold(const std::string& instanceId, Kind kind, Change change) {
    std::vector<Held>& held = _waiting[instanceId];
    // A window is set whole and a mode chosen outright, so an earlier one of the kind no longer counts.
    if (kind == Kind::Reset)
        held.clear();
    else
        std::erase_if(held, [kind](const Held& earlier) { return earlier.kind == kind; });
    // The newest goes last even when it replaces one: colouring, window, colouring leaves window,
    // colouring.
    held.push_back({kind, std::move(change)});
}

void ArrivingViewChanges::DropFocus() {
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        std::erase_if(it->second, [](const Held& held) { return held.kind == Kind::Focus; });
        // Waits asks only whether the key exists, so an empty queue left here would hold up later
        // changes.
        it = it->second.empty() ? _waiting.erase(it) : std::next(it);
    }
}

std::vector<ArrivingViewChanges::Change> ArrivingViewChanges::Take(const std::string& instanceId) {
    std::vector<Change> changes;
    if (const auto found = _waiting.find(instanceId); found != _waiting.end()) {
        for (Held& held : found->second) changes.push_back(std::move(held.change));
        _waiting.erase(found);
    }
    return changes;
}

} // namespace Dicom::Modules::Networking
