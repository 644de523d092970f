#pragma once

#include "engine/render/property_block.h"
#include "engine/render/shader.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// A shader with values for its properties, keywords and a queue, held by `std::shared_ptr`. Copy it to get an
/// independent one. Mesh renderers whose materials differ in nothing but "_Color" are drawn together.
class Material {
public:
    explicit Material(const Engine::Shader& shader) : _shader(&shader) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> Create(std::string_view shaderName);
    /// "Standard", or "Standard/Transparent" for a colour that is not opaque.
    static std::shared_ptr<Material> Lit(Engine::Color color);
    /// "Unlit", or "Unlit/Transparent" for a colour that is not opaque.
    static std::shared_ptr<Material> Unlit(Engine::Color color);
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const Engine::Shader& Shader() const { return *_shader; }
    /// Values and keywords survive. The queue becomes the new shader's.
    void SetShader(const Engine::Shader& shader);

    int RenderQueue() const { return _queue < 0 ? _shader->Queue() : _queue; }
    /// -1 stands for the shader's own.
    void SetRenderQueue(int queue);

    /// Whether the present shader declares it. Every shader has "_Color".
    bool HasProperty(PropertyId id) const { return _shader->Defaults().Find(id); }

    void SetFloat(PropertyId id, float value) { Set(id, Vec4(value, 0, 0, 0)); }
    void SetInt(PropertyId id, int value) { SetFloat(id, float(value)); }
    void SetVector(PropertyId id, Vec4 value) { Set(id, value); }
    void SetColor(PropertyId id, Engine::Color value) { Set(id, value.ToVec4()); }
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }

    /// The value that was set, else the shader's default, else zero.
    float GetFloat(PropertyId id) const { return Holder(id).GetFloat(id); }
    int GetInt(PropertyId id) const { return Holder(id).GetInt(id); }
    Vec4 GetVector(PropertyId id) const { return Holder(id).GetVector(id); }
    Engine::Color GetColor(PropertyId id) const { return Holder(id).GetColor(id); }
    std::shared_ptr<Texture> GetTexture(PropertyId id) const { return Holder(id).GetTexture(id); }
    const PropertyBlock::Value* Find(PropertyId id) const { return Holder(id).Find(id); }

    Engine::Color Color() const { return GetColor(PropertyId::MainColor()); }
    void SetColor(Engine::Color color) { SetColor(PropertyId::MainColor(), color); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(PropertyId::MainTexture()); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(PropertyId::MainTexture(), std::move(texture)); }

    bool IsKeywordEnabled(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool enabled);
    void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }

    /// Takes the values and keywords that were set on `source`; keeps its own shader, queue and name.
    void CopyPropertiesFrom(const Material& source);
    /// Sets each value of the block.
    void Apply(const PropertyBlock& values);

    /// Whether the two draw alike but for "_Color".
    bool CanBatchWith(const Material& other) const;
    /// Rises with every change.
    std::uint64_t Version() const { return _version; }
    /// Rises with every change to any material, so that a look for changed ones may be skipped while it stands still.
    static std::uint64_t ChangesAnywhere() { return _changesAnywhere.load(std::memory_order_relaxed); }

private:
    void Changed() {
        ++_version;
        _changesAnywhere.fetch_add(1, std::memory_order_relaxed);
    }
    void Set(PropertyId id, PropertyBlock::Value value);
    const PropertyBlock& Holder(PropertyId id) const { return _values.Find(id) ? _values : _shader->Defaults(); }

    const Engine::Shader* _shader;
    std::string _name;
    PropertyBlock _values;
    std::vector<std::string> _keywords; ///< Sorted.
    int _queue = -1;
    std::uint64_t _version = 0;
    static inline std::atomic<std::uint64_t> _changesAnywhere;
};

} // namespace Engine
