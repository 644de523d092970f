#pragma once

#include "engine/ui/graphics/image.h"

#include <map>

namespace Scenes {

/// The anatomical icons of assets/icons/anatomy.txt, drawn white into one texture. Use `Service<LineIcons>()`.
class LineIcons {
public:
    /// Throws `FileError` for a line that it cannot read.
    LineIcons();
    /// Throws for an unknown name.
    const Engine::Ui::Sprite& Get(const std::string& name) const { return _sprites.at(name); }

private:
    std::map<std::string, Engine::Ui::Sprite> _sprites;
};

} // namespace Scenes
