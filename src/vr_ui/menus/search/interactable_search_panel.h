#pragma once

#include "vr_input/interaction/grabable_interactive_item.h"

namespace Utils::Search {

/// Lets the search window be carried about by its heading.
class InteractableSearchPanel final : public Views::GrabableInteractiveItem {
public:
    InteractableSearchPanel() : GrabableInteractiveItem({.throwEnabled = false, .isSimple = true}) {
        SetSynced(false);
        SetAccioEnabled(false);
    }
};

} // namespace Utils::Search
