/*
 * Supplies the colours, shaders and materials in which the structures of the body are drawn. A
 * colour is chosen for each system and gathered into a table, which AnatomyItemLooks joins with
 * the shaders and the fade and highlight materials. AnatomyLookSamples works separately, building
 * sample materials from the registered shaders.
 */
#include "scenes/anatomy/item_looks.h"

#include "engine/render/texture.h"
#include "foundation/visual/shader_props.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Scenes {
namespace {

using Database::SystemType;

constexpr Color Outline = Color::Hex(0xffc933);

} // namespace

// Any system not named here gets Sky, so a new system type needs no change to have a highlight.
Color HighlightColorOf(SystemType system) {
    constexpr Color Sky = Color::Hex(0x4fc3ff), Mint = Color::Hex(0x3dffc0);
    return system == SystemType::Veins || system == SystemType::Respiratory ? Mint : Sky;
}

Views::AnatomyInstanceConfig AnatomyHighlightColors() {
    // A system that occurs in both types gets two rows, which agree because the colour depends on
    // the system alone.
    std::vector<Views::SystemInstanceConfig> rows;
    for (const auto type : {Database::DatabaseType::Male, Database::DatabaseType::Microanatomy})
        for (const SystemType system : Database::AnatomyDatabaseHelpers::GetSystemTypes(type))
            rows.push_back({system, HighlightColorOf(system)});
    return Views::AnatomyInstanceConfig(rows);
}

namespace {

// The slice shaders are passed by address, so they have to outlive these settings.
VR::Views::AnatomyMaterialSettings MaterialSettings() {
    const auto highlight = Material::Create("Anatomy/Highlight");
    highlight->SetColor(ShaderProps::OutlineColor, Outline);
    return VR::Views::AnatomyMaterialSettings(
        {.fadeAnimationMaterial = Material::Create("Anatomy/Fade"),
         .highlightMaterial = highlight,
         .defaultSliceShader = &Shader::Find("Anatomy/Sliced"),
         .defaultSliceTransparentShader = &Shader::Find("Anatomy/Sliced Transparent")});
}

} // namespace

VR::Modules::VrInstanceProviderSettings AnatomyItemLooks() {
    return {
        .anatomyInstanceConfig = AnatomyHighlightColors(),
        .anatomyInstanceSettings = {VR::AnatomyCopyFactory(InputSettings::Instance().CopyShader()), MaterialSettings()},
        .opaqueShader = &Shader::Find("Anatomy/Opaque"),
        .transparentShader = &Shader::Find("Anatomy/Transparent")};
}

// Each shader named "Anatomy/..." gives two samples, one plain and one with a sub-part texture, so
// four such shaders make 1 + 2 * 4 = 9 with the copy shader. A new shader joins in by its name
// prefix alone.
std::vector<std::shared_ptr<Material>> AnatomyLookSamples() {
    std::vector samples{std::make_shared<Material>(InputSettings::Instance().CopyShader())};
    const auto regions = std::make_shared<Texture>(Texture::Setup{.filter = TextureFilter::Nearest});
    for (const Shader* shader : Shader::All()) {
        if (!shader->Name().starts_with("Anatomy/")) continue;
        samples.push_back(std::make_shared<Material>(*shader));
        samples.emplace_back(std::make_shared<Material>(*shader))->SetTexture(ShaderProps::SubPartTex, regions);
    }
    return samples;
}

} // namespace Scenes
