#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class Texture;

/// The number that stands for a shader property's name. Any name converts to one; code that runs every frame keeps it.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    static PropertyId MainColor();   ///< "_Color"
    static PropertyId MainTexture(); ///< "_MainTex"

    auto operator<=>(const PropertyId&) const = default;

private:
    int _number;
};

/// Values for a shader's uniforms, by name: a material's, a single renderer's or the global ones.
/// Reading one that is not there gives zero.
class PropertyBlock {
public:
    /// Numbers and colours are all vectors here; a shader takes as many components as its uniform has.
    using Value = std::variant<Vec4, std::shared_ptr<Texture>>;
    struct Entry {
        PropertyId id;
        Value value;
        bool operator==(const Entry&) const = default;
    };

    void SetFloat(PropertyId id, float value) { Set(id, Vec4(value, 0, 0, 0)); }
    void SetInt(PropertyId id, int value) { SetFloat(id, float(value)); }
    void SetVector(PropertyId id, Vec4 value) { Set(id, value); }
    void SetColor(PropertyId id, Engine::Color value) { Set(id, value.ToVec4()); }
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
    void Set(PropertyId id, Value value);

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    int GetInt(PropertyId id) const { return int(GetFloat(id)); }
    Vec4 GetVector(PropertyId id) const;
    Engine::Color GetColor(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;
    const Value* Find(PropertyId id) const;

    /// In the order of their ids.
    const std::vector<Entry>& Entries() const { return _entries; }
    bool IsEmpty() const { return _entries.empty(); }
    bool operator==(const PropertyBlock&) const = default;

private:
    std::vector<Entry> _entries;
};

} // namespace Engine
