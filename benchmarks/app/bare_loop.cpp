/*
 * Draws a fixed set of triangles from a fixed view with as little OpenGL work as the picture
 * allows, as a yardstick for the application's frames. The constructor does everything that is
 * needed once: it links the program, sets the matrix and fills the buffers. Draw then only sets
 * state, issues one call and waits for the result.
 */
#include "app/bare_loop.h"

#include "engine/render/backend/draw_call.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr const char* VertexShader = R"(#version 300 es
uniform mat4 worldToClip;
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
out vec3 vNormal;
void main() {
    gl_Position = worldToClip * vec4(position, 1);
    vNormal = normal;
})";

// The light's direction has length 1, so the brightness runs from 0.55 - 0.45 = 0.1 for a face
// turned away to 1 for one that faces it.
constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;
in vec3 vNormal;
out vec4 color;
void main() {
    color = vec4(vec3(0.55 + 0.45 * dot(normalize(vNormal), vec3(0.48, 0.6, 0.64))), 1);
})";

void Attach(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader for deletion: OpenGL keeps it while it is attached to the program.
    glDeleteShader(shader);
}

template <class T>
void Fill(GLenum target, GLuint buffer, const std::vector<T>& values) {
    glBindBuffer(target, buffer);
    glBufferData(target, values.size() * sizeof(T), values.data(), GL_STATIC_DRAW);
}

} // namespace

BareLoop::BareLoop(const MeshData& triangles, const View& view)
    : _multisampled(view.size, Backend::Framebuffer::SmoothingSamples()),
      _picture(view.size),
      _indexCount(GLsizei(triangles.indices.size())) {
    Attach(_program, GL_VERTEX_SHADER, VertexShader);
    Attach(_program, GL_FRAGMENT_SHADER, FragmentShader);
    glLinkProgram(_program);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    // Compile errors are not checked in Attach, but a shader that failed to compile also fails the
    // link and ends up here.
    if (!linked) throw std::runtime_error("the bare loop's program does not link");
    glUseProgram(_program);
    const Mat4 worldToClip = Backend::Viewpoint(view, LayerMask::All()).worldToClip;
    glUniformMatrix4fv(glGetUniformLocation(_program, "worldToClip"), 1, false, &worldToClip[0].x);

    glBindVertexArray(_vertexArray);
    // Fill leaves its buffer bound, and the attribute set next reads from that buffer, so each
    // pair must stay together. The index buffer's binding belongs to the vertex array, which must
    // therefore still be bound.
    Fill(GL_ARRAY_BUFFER, _positions, triangles.positions);
    Backend::SetAttribute(0, 3, GL_FLOAT, 0, 0);
    Fill(GL_ARRAY_BUFFER, _normals, triangles.normals);
    Backend::SetAttribute(1, 3, GL_FLOAT, 0, 0);
    Fill(GL_ELEMENT_ARRAY_BUFFER, _indices, triangles.indices);
    glBindVertexArray(0);
}

void BareLoop::Draw() const {
    // The application draws in the same context between calls, so the state is set anew each time.
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled.Name());
    glViewport(0, 0, _multisampled.Size().x, _multisampled.Size().y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(_program);
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    _multisampled.CopyTo(_picture.Name());
    // Blocks until the graphics device is done, so that a clock around Draw covers its work too.
    glFinish();
}

} // namespace Bench
