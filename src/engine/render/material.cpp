/*
 * Keeps a shader, a render queue, property values and keywords, and calls `Changed` when they are
 * altered. Setters that are given what is already there return without that call, so repeating
 * them costs little. `CanBatchWith` compares all four to tell whether two materials may share a
 * batch.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <utility>

namespace Engine {

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Engine::Shader::Find(shaderName));
}

std::shared_ptr<Material> Material::Lit(Engine::Color color) {
    // The shader follows the alpha given here: 1 gets the opaque one, 0.99 the transparent one.
    auto material = Create(color.a < 1 ? "Standard/Transparent" : "Standard");
    material->SetColor(color);
    return material;
}

std::shared_ptr<Material> Material::Unlit(Engine::Color color) {
    auto material = Create(color.a < 1 ? "Unlit/Transparent" : "Unlit");
    material->SetColor(color);
    return material;
}

void Material::SetShader(const Engine::Shader& shader) {
    if (_shader == &shader) return;
    _shader = &shader;
    // A queue set for the previous shader does not carry over to the new one.
    _queue = -1;
    Changed();
}

void Material::SetRenderQueue(int queue) {
    if (std::exchange(_queue, queue) != queue) Changed();
}

void Material::Set(PropertyId id, PropertyBlock::Value value) {
    if (const auto* old = _values.Find(id); old && *old == value) return;
    _values.Set(id, std::move(value));
    Changed();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    // Relies on `_keywords` being sorted, which `SetKeyword` maintains.
    return std::ranges::binary_search(_keywords, keyword);
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    if (IsKeywordEnabled(keyword) == enabled) return;
    // The early return makes this position right for both cases: the keyword is there if it is to
    // be erased, and absent if it is to be inserted. Sorted order also lets `CanBatchWith` compare
    // the lists whatever order they were enabled in.
    const auto at = std::ranges::lower_bound(_keywords, keyword);
    if (enabled)
        _keywords.emplace(at, keyword);
    else
        _keywords.erase(at);
    Changed();
}

void Material::CopyPropertiesFrom(const Material& source) {
    // Replaces rather than merges, so values the source lacks are gone afterwards. Shader and
    // queue stay.
    _values = source._values;
    _keywords = source._keywords;
    Changed();
}

void Material::Apply(const PropertyBlock& values) {
    // Merges: values that the block does not name are kept.
    for (const auto& [id, value] : values.Entries()) Set(id, value);
}

bool Material::CanBatchWith(const Material& other) const {
    if (_shader != other._shader || RenderQueue() != other.RenderQueue() || _keywords != other._keywords) return false;
    const auto agrees = [](const Material& material, const PropertyBlock& values) {
        return std::ranges::all_of(values.Entries(), [&](const PropertyBlock::Entry& entry) {
            const auto* value = material.Find(entry.id);
            // The main colour may differ, so a red and a blue material that agree otherwise can
            // share a batch.
            return entry.id == PropertyId::MainColor() || (value && *value == entry.value);
        });
    };
    // Asked both ways, because a value that only one of them holds would be missed from the other
    // side.
    return agrees(other, _values) && agrees(*this, other._values);
}

} // namespace Engine
