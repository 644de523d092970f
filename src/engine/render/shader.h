#pragma once

#include "engine/core/files.h"
#include "engine/render/property_block.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Lower queues are drawn first; from `FirstTransparent` on, each is drawn from far to near.
namespace RenderQueue {
inline constexpr int Geometry = 2000, AlphaTest = 2450, FirstTransparent = 2501, Transparent = 3000, Overlay = 4000;
}

/// The numbers are those that materials store in "_SrcBlend", "_DstBlend", "_ZTest" and the like.
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};
enum class DepthTest { Off, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class CullMode { Off, Front, Back };

/// One drawing of the geometry: a GLSL program and the state it runs under.
struct ShaderPass {
    /// A fixed value, or the name of the material property that holds it.
    struct State {
        int value = 0;
        std::optional<PropertyId> property;
    };

    Path program;
    std::string source; ///< With its includes resolved.
    std::vector<std::string> defines;
    State sourceBlend{int(BlendFactor::One)}, destinationBlend{int(BlendFactor::Zero)};
    State depthTest{int(DepthTest::LessEqual)}, depthWrite{1}, colorWrite{1}, cull{int(CullMode::Back)};
};

/// What a `.shader` file declares (see assets/shaders/README.md). Those that `Find` returns never change and last as
/// long as the process, so keep a pointer and compare addresses. A shader is compiled when it is first drawn.
class Shader {
public:
    /// A texture property, and the macro that is defined while a material has a texture in it.
    struct TextureSlot {
        PropertyId id;
        std::string macro;
    };

    /// Throws `std::out_of_range` if no file under assets/shaders declares that name.
    static const Shader& Find(std::string_view name);
    static std::vector<const Shader*> All();

    /// Throws `FileError`, with the line.
    explicit Shader(const Path& file);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return _name; }
    int Queue() const { return _queue; }
    const PropertyBlock& Defaults() const { return _defaults; }
    const std::vector<std::string>& Keywords() const { return _keywords; }
    const std::vector<TextureSlot>& Textures() const { return _textures; }
    const std::vector<ShaderPass>& Passes() const { return _passes; }

    bool operator==(const Shader& other) const { return this == &other; }

private:
    void Read(const Path& file, int depth);
    void ReadLine(const Path& folder, const std::vector<std::string>& words, int depth);

    std::string _name;
    int _queue = RenderQueue::Geometry;
    PropertyBlock _defaults;
    std::vector<std::string> _keywords;
    std::vector<TextureSlot> _textures;
    std::vector<ShaderPass> _passes;
};

} // namespace Engine
