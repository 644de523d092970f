#pragma once

#include "engine/render/backend/draw_call.h"
#include "engine/render/backend/program.h"
#include "engine/render/backend/texture_cache.h"

#include <deque>
#include <map>
#include <optional>

namespace Engine::Backend {

/// Carries out draw calls: picks each pass's program and sets its state, uniforms and textures. All calls of one camera
/// are planned first and submitted together, since the driver's work would push ours out of the processor's caches.
class Painter {
public:
    Painter(RenderStatistics& statistics, TextureCache& textures, const PropertyBlock& globals, bool software);

    /// Starts on the bound framebuffer, from unknown OpenGL state.
    void Begin(glm::ivec2 size, Color background, GLuint objectTable);
    void SetCamera(Vec3 eye, const Mat4& worldToView, const Mat4& worldToClip);
    /// For screen-space geometry, in pixels and without a depth test, until the next `Begin`.
    void SetOverlayCamera(glm::ivec2 size);
    /// After what has been drawn, so that what follows lies over it.
    void ClearDepth();
    void Draw(const DrawCall& call);
    /// Leaves the state that others who share the context expect.
    void End();

private:
    struct State {
        int sourceBlend, destinationBlend, depthTest, depthWrite, colorWrite, cull;
        bool mirrored;
        bool operator==(const State&) const = default;
    };

    /// One pass of one call, with everything looked up.
    struct Step {
        DrawCall call;
        Program* program;
        State state;
        std::size_t firstValue, firstTexture;
    };

    const PropertyBlock::Value* Lookup(const DrawCall& call, PropertyId id) const;
    Vec4 VectorOf(const DrawCall& call, PropertyId id) const;
    const std::shared_ptr<Texture>& TextureOf(const DrawCall& call, PropertyId id) const;
    Program& ProgramOf(const DrawCall& call, const ShaderPass& pass);
    State StateOf(const DrawCall& call, const ShaderPass& pass) const;
    void Plan(const DrawCall& call, const ShaderPass& pass);
    void Submit();
    void Submit(const Step& step);
    void ClearSteps();
    void DrawElements(Range indices);
    /// Hands what has been drawn to the renderer's other threads, once they are no more than a few pieces behind.
    void FlushPiece();
    static void Apply(const State& state);

    RenderStatistics& _statistics;
    TextureCache& _textures;
    const PropertyBlock& _globals;
    bool _software;
    std::map<std::pair<const ShaderPass*, std::uint64_t>, Program> _programs; ///< By pass and set of macros.
    GlObject _noVertices{GlObject::Kind::VertexArray};

    PropertyBlock _viewProperties;
    Mat4 _worldToView, _worldToClip, _clipToWorld;
    std::uint64_t _view = 0;
    bool _overlay = false;
    std::optional<State> _state;
    std::vector<Step> _steps;
    std::vector<Vec4> _values;          ///< For the uniforms of all steps, in order.
    std::vector<GLuint> _boundTextures; ///< Likewise for their samplers.
    std::deque<GLsync> _unfilledPieces; ///< Fences after the pieces not yet known to be filled, oldest first.
};

} // namespace Engine::Backend
