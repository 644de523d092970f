#pragma once

#include "engine/engine.h"
#include "engine/ui/graphics/text.h"

namespace Labels {

/// Marks the fixed text on the player's rig that names what is pointed at in ant mode.
class AntManLabel final : public Component {
public:
    Ref<Ui::Text> LabelText() const { return GetNode().Get<Ui::Text>(); }
};

} // namespace Labels
