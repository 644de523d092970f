/*
 * Turns draw calls into OpenGL commands in two stages. `Draw` plans a step for each pass, with its
 * program, state, uniform values and textures looked up, and `Submit` later carries out the steps
 * in order. Changing the camera, clearing depth and ending all submit first, since the steps use
 * the current matrices and must keep their place in the picture. The last state, and each
 * program's last view and uniform values, are remembered so that only differences reach the
 * driver.
 */
#include "engine/render/backend/painter.h"

#include "engine/render/material.h"

#include <algorithm>

namespace Engine::Backend {
namespace {

// In the order of BlendFactor and DepthTest.
constexpr std::array<GLenum, 11> BlendFactors{GL_ZERO,
                                              GL_ONE,
                                              GL_DST_COLOR,
                                              GL_SRC_COLOR,
                                              GL_ONE_MINUS_DST_COLOR,
                                              GL_SRC_ALPHA,
                                              GL_ONE_MINUS_SRC_COLOR,
                                              GL_DST_ALPHA,
                                              GL_ONE_MINUS_DST_ALPHA,
                                              GL_SRC_ALPHA_SATURATE,
                                              GL_ONE_MINUS_SRC_ALPHA};
constexpr std::array<GLenum, 9> DepthTests{GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

/// The indices in one piece of a long call, on a software renderer.
constexpr std::uint32_t SoftwarePiece = 3 * 40'000;
/// How many pieces the software renderer may still be filling while this thread sets up the next. A piece holds all
/// its triangles, sorted into the tiles they cover, until it is filled: left to run ahead, a frame of the whole body
/// queued some 100 MB of them.
constexpr std::size_t PiecesBehind = 3;

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

} // namespace

Painter::Painter(RenderStatistics& statistics, TextureCache& textures, const PropertyBlock& globals, bool software)
    : _statistics(statistics), _textures(textures), _globals(globals), _software(software) {}

void Painter::Begin(glm::ivec2 size, Color background, GLuint objectTable) {
    static const PropertyId ViewSize("_ViewSize");
    _viewProperties.SetVector(ViewSize, Vec4(size, 0, 0));
    _overlay = false;
    // Nothing is known of the context's state, so the first step has to apply all of its own.
    _state.reset();
    ClearSteps();

    const DriverCall call(_statistics);
    glViewport(0, 0, size.x, size.y);
    // The scissor test and the write masks limit `glClear` too, so they are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(true);
    glColorMask(true, true, true, true);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + Program::ObjectsUnit);
    glBindTexture(GL_TEXTURE_2D, objectTable);
    // For meshes that lack them.
    glVertexAttrib4f(Attribute::Color, 1, 1, 1, 1);
    glVertexAttrib3f(Attribute::Normal, 0, 0, -1);
    glActiveTexture(GL_TEXTURE0);
}

void Painter::SetCamera(Vec3 eye, const Mat4& worldToView, const Mat4& worldToClip) {
    static const PropertyId EyePosition("_EyePosition");
    // Planned steps do not carry matrices, so they must be submitted before these are replaced.
    Submit();
    _viewProperties.SetVector(EyePosition, Vec4(eye, 1));
    _worldToView = worldToView;
    _worldToClip = worldToClip;
    // Inverted in double precision, since a projection with a wide range of depth loses many
    // digits in single.
    _clipToWorld = glm::inverse(glm::dmat4(worldToClip));
    // Tells each program, when it is next used, that its matrices are out of date.
    ++_view;
}

void Painter::SetOverlayCamera(glm::ivec2 size) {
    constexpr float Depth = 1e5f;
    // Maps pixels to the range from -1 to 1: at a width of 800, x = 400 becomes 400 * 2 / 800 - 1
    // = 0. Depths from -100,000 to 100,000 fit as well.
    const Mat4 pixelsToClip(Vec4(2.f / size.x, 0, 0, 0), Vec4(0, 2.f / size.y, 0, 0), Vec4(0, 0, 1 / Depth, 0),
                            Vec4(-1, -1, 0, 1));
    SetCamera(Vec3(Vec2(size) / 2.f, -Depth), Mat4(1), pixelsToClip);
    _overlay = true;
}

void Painter::ClearDepth() {
    Submit();
    const DriverCall call(_statistics);
    // `glClear` leaves depth alone while its mask is off. As this bypasses `_state`, that is
    // forgotten below, and the next step applies its state in full.
    glDepthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT);
    _state.reset();
}

void Painter::End() {
    Submit();
    const DriverCall call(_statistics);
    // Deleting a fence does not wait for it.
    for (const GLsync piece : std::exchange(_unfilledPieces, {})) glDeleteSync(piece);
    glDepthMask(true);
    glColorMask(true, true, true, true);
    for (const GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST}) glDisable(capability);
    glBindVertexArray(0);
}

// The first block that has the property wins: the view, the two overrides in order, the material,
// then the globals. Null if none has it.
const PropertyBlock::Value* Painter::Lookup(const DrawCall& call, PropertyId id) const {
    for (const PropertyBlock* block : {&_viewProperties, call.overrides[0], call.overrides[1]})
        if (const auto* value = block ? block->Find(id) : nullptr) return value;
    const auto* value = call.material->Find(id);
    return value ? value : _globals.Find(id);
}

Vec4 Painter::VectorOf(const DrawCall& call, PropertyId id) const {
    // `std::get_if` gives null for a null pointer as well as for another type, so a missing
    // property and a mistyped one both read as zero.
    const auto* vector = std::get_if<Vec4>(Lookup(call, id));
    return vector ? *vector : Vec4(0);
}

const std::shared_ptr<Texture>& Painter::TextureOf(const DrawCall& call, PropertyId id) const {
    static const std::shared_ptr<Texture> none;
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(Lookup(call, id));
    return texture ? *texture : none;
}

Program& Painter::ProgramOf(const DrawCall& call, const ShaderPass& pass) {
    const Shader& shader = call.material->Shader();
    // Used twice, for the key and for the names, so that both see the same macros in the same
    // order.
    const auto forEachMacro = [&](auto visit) {
        visit("SOFTWARE_RENDERER", _software);
        visit("BATCHED", call.vertexArray && !call.toWorld);
        for (const std::string& keyword : shader.Keywords()) visit(keyword, call.material->IsKeywordEnabled(keyword));
        for (const auto& slot : shader.Textures()) visit(slot.macro, TextureOf(call, slot.id) != nullptr);
    };
    std::uint64_t variant = 0;
    // Each macro adds a bit: software on, batched off and one enabled keyword make binary 101, or
    // 5. The key has room for 64 macros.
    forEachMacro([&](std::string_view, bool defined) { variant = variant << 1 | defined; });
    if (const auto known = _programs.find({&pass, variant}); known != _programs.end()) return known->second;

    std::vector<std::string> defines;
    forEachMacro([&](std::string_view macro, bool defined) {
        if (defined) defines.emplace_back(macro);
    });
    const DriverCall compile(_statistics);
    // The map never moves its programs, so steps can point to them while others are added.
    return _programs.try_emplace({&pass, variant}, pass, defines).first->second;
}

Painter::State Painter::StateOf(const DrawCall& call, const ShaderPass& pass) const {
    const auto read = [&](const ShaderPass::State& state, std::size_t choices) {
        // Properties can hold any number, so they are clamped to the table: 12 among 11 blend
        // factors becomes 10.
        return state.property ? std::clamp(int(VectorOf(call, *state.property).x), 0, int(choices) - 1) : state.value;
    };
    return {.sourceBlend = read(pass.sourceBlend, BlendFactors.size()),
            .destinationBlend = read(pass.destinationBlend, BlendFactors.size()),
            .depthTest = _overlay ? int(DepthTest::Off) : read(pass.depthTest, DepthTests.size()),
            .depthWrite = read(pass.depthWrite, 2),
            .colorWrite = read(pass.colorWrite, 2),
            .cull = read(pass.cull, 3),
            .mirrored = call.mirrored};
}

void Painter::Apply(const State& state) {
    const GLenum source = BlendFactors[state.sourceBlend], destination = BlendFactors[state.destinationBlend];
    // One and zero simply replace what is there, which needs no blending.
    Switch(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
    // Alpha adds up as coverage, so an opaque picture stays opaque.
    glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(DepthTests[state.depthTest]);
    glDepthMask(state.depthWrite);
    glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
    Switch(GL_CULL_FACE, state.cull != int(CullMode::Off));
    glCullFace(state.cull == int(CullMode::Front) ? GL_FRONT : GL_BACK);
    // Front faces run clockwise, and a mirroring transform reverses that.
    glFrontFace(state.mirrored ? GL_CCW : GL_CW);
}

void Painter::Draw(const DrawCall& call) {
    for (const ShaderPass& pass : call.material->Shader().Passes()) Plan(call, pass);
}

void Painter::Plan(const DrawCall& call, const ShaderPass& pass) {
    Program& program = ProgramOf(call, pass);
    // A pass whose program has no name is left out, and does not count as a draw.
    if (!program.name) return;
    // Remembers where its values and textures begin, before they are added. These are indices and
    // not pointers, because the vectors move as they grow.
    _steps.push_back({call, &program, StateOf(call, pass), _values.size(), _boundTextures.size()});
    // `Submit` reads these back by position, so both must go through uniforms and samplers in the
    // same order.
    for (const Program::Uniform& uniform : program.uniforms) _values.push_back(VectorOf(call, uniform.id));
    for (const Program::Sampler& sampler : program.samplers)
        _boundTextures.push_back(_textures.Resolve(TextureOf(call, sampler.id), sampler.target));
    ++_statistics.draws;
    // Without a vertex array a call draws a single triangle.
    _statistics.triangles += call.vertexArray ? call.indices.count / 3 : 1;
}

void Painter::Submit() {
    if (_steps.empty()) return;
    const DriverCall driver(_statistics);
    for (const Step& step : _steps) Submit(step);
    ClearSteps();
}

void Painter::ClearSteps() {
    _steps.clear();
    _values.clear();
    _boundTextures.clear();
}

void Painter::Submit(const Step& step) {
    const DrawCall& call = step.call;
    Program& program = *step.program;
    // Comes before the uniforms, which are set on the program in use.
    glUseProgram(program.name);
    // An empty `_state` differs from any state, so it leads to `Apply`.
    if (std::exchange(_state, step.state) != step.state) Apply(step.state);
    // Uniforms belong to a program, so each gets the matrices once for every view it draws in.
    if (std::exchange(program.view, _view) != _view) {
        glUniformMatrix4fv(program.worldToClip, 1, false, &_worldToClip[0].x);
        glUniformMatrix4fv(program.clipToWorld, 1, false, &_clipToWorld[0].x);
        glUniformMatrix4fv(program.worldToView, 1, false, &_worldToView[0].x);
    }
    if (call.toWorld) glUniformMatrix4fv(program.objectToWorld, 1, false, &(*call.toWorld)[0].x);
    // The index moves on even where the value is unchanged, which keeps it in step with the
    // uniforms.
    for (std::size_t index = step.firstValue; Program::Uniform & uniform : program.uniforms)
        if (const Vec4 value = _values[index++]; std::exchange(uniform.value, value) != value) uniform.Upload();
    // Downwards, so that unit 0 is left active for uploads.
    for (std::size_t unit = program.samplers.size(); unit-- > 0;) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(program.samplers[unit].target, _boundTextures[step.firstTexture + unit]);
    }
    // The core profile does not draw without a vertex array, even if no attribute is read, so an
    // empty one stands in.
    glBindVertexArray(call.vertexArray ? call.vertexArray : _noVertices);
    if (!call.vertexArray) return glDrawArrays(GL_TRIANGLES, 0, 3);
    // The binding is stored in the vertex array, so it must follow that array's own binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, call.indexBuffer);
    DrawElements(call.indices);
}

void Painter::DrawElements(Range indices) {
    const auto draw = [](std::uint32_t first, std::uint32_t count) {
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    };
    // Anything under 30,000 indices is not worth splitting.
    if (!_software || indices.count < SoftwarePiece / 4) return draw(indices.first, indices.count);
    // A software renderer works on vertices in this thread, and fills pixels in others, but only after a flush. So the
    // two go on side by side if a long call comes in pieces.
    for (std::uint32_t done = 0; done < indices.count; done += SoftwarePiece) {
        FlushPiece();
        draw(indices.first + done, std::min(SoftwarePiece, indices.count - done));
        if (done > 0) ++_statistics.draws;
    }
}

void Painter::FlushPiece() {
    // Waits for the oldest until two are left, so that there are at most three with the new fence.
    while (_unfilledPieces.size() >= PiecesBehind) {
        glClientWaitSync(_unfilledPieces.front(), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(_unfilledPieces.front());
        _unfilledPieces.pop_front();
    }
    // The fence is set before the next piece is drawn, and so marks the end of what came earlier.
    // The flush then sends both on their way.
    _unfilledPieces.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
}

} // namespace Engine::Backend
