#pragma once

#include "anatomy_data/database/anatomy_types.h"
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

/// A system and its icons among the `LineIcons`; the female body may have an icon of its own.
struct SystemIcon {
    Database::SystemType system;
    const char* icon;
    const char* femaleIcon = nullptr;
};
/// Every system of every database, in the order in which the menus list them: in pairs that belong together.
inline constexpr SystemIcon SystemIcons[] = {
    {Database::SystemType::Skeletal, "bone"},
    {Database::SystemType::Muscular, "muscle"},
    {Database::SystemType::Tissues, "joint"},
    {Database::SystemType::Integumentary, "figure"},
    {Database::SystemType::Arteries, "artery"},
    {Database::SystemType::Veins, "vein"},
    {Database::SystemType::Nervous, "nerve"},
    {Database::SystemType::Brain, "brain"},
    {Database::SystemType::Respiratory, "lungs"},
    {Database::SystemType::Digestive, "stomach"},
    {Database::SystemType::Lymphatic, "lymph"},
    {Database::SystemType::Endocrine, "thyroid"},
    {Database::SystemType::Reproductive, "gonads", "womb"},
    {Database::SystemType::Sensoric, "eye"},
    {Database::SystemType::Eye, "eye"},
    {Database::SystemType::Ear, "ear"},
    {Database::SystemType::SkinDetail, "skin"},
    {Database::SystemType::Tooth, "tooth"},
    {Database::SystemType::BloodVessels, "vessel"},
    {Database::SystemType::BoneCrossSection, "osteon"},
    {Database::SystemType::LymphNode, "lymph-node"},
    {Database::SystemType::PherinealNerve, "fascicles"},
    {Database::SystemType::SkeletalMuscle, "fibres"},
};

} // namespace Scenes
