#pragma once

#include "engine/scene/node.h"

namespace RadialMenu {

/// What the middle of the radial menu says of a button. It lives on the button or below it.
class RadialButtonIcon final : public Engine::Component {
public:
    struct Setup {
        std::string middleIcon;                    ///< The name of an icon.
        std::string middleName, middleDescription; ///< Localization keys.
        bool hasLongPress = false;
    };
    explicit RadialButtonIcon(Setup setup) : _setup(std::move(setup)) {}

    const std::string& MiddleIcon() const { return _setup.middleIcon; }
    const std::string& MiddleName() const { return _setup.middleName; }
    const std::string& MiddleDescription() const { return _setup.middleDescription; }
    bool HasLongPress() const { return _setup.hasLongPress; }

private:
    Setup _setup;
};

} // namespace RadialMenu
