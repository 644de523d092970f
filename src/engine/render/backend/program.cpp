/*
 * Builds a GL program from one source text that is compiled twice, with `VERTEX` defined for one
 * stage and `FRAGMENT` for the other, and then linked. `name` is filled only after a successful
 * link, so any failure leaves an object with no uniforms, no samplers and matrix locations of -1.
 * `FindUniforms` then asks the driver what the program really uses, fixes the texture units once,
 * and lists the remaining values for `Uniform::Upload` to send later.
 */
#include "engine/render/backend/program.h"

#include "engine/core/log.h"

namespace Engine::Backend {
namespace {

bool AttachStage(GLuint program, GLenum stage, const ShaderPass& pass, const std::vector<std::string>& defines) {
    // `#version` has to be the first line in GLSL, so the header and all defines go in front of
    // the pass's own source.
    std::string source =
        fmt::format("#version 300 es\n#define {}\n", stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT");
    for (const auto* list : {&pass.defines, &defines})
        for (const std::string& define : *list) source += fmt::format("#define {}\n", define);
    source += pass.source;

    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[2048] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("{} does not compile: {}", pass.program.string(), log);
    }
    glAttachShader(program, shader);
    // GL only marks an attached shader for deletion here. It stays alive as long as the program
    // holds it, so linking still works.
    glDeleteShader(shader);
    return compiled;
}

} // namespace

Program::Program(const ShaderPass& pass, const std::vector<std::string>& defines) {
    GlObject program(GlObject::Kind::Program);
    if (!AttachStage(program, GL_VERTEX_SHADER, pass, defines) ||
        !AttachStage(program, GL_FRAGMENT_SHADER, pass, defines))
        return;
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("{} does not link: {}", pass.program.string(), log);
        return;
    }
    name = std::move(program);
    FindUniforms();
}

void Program::FindUniforms() {
    // `glUniform1i` writes to the program in use, so this must come before the units are set
    // below. The program stays in use afterwards.
    glUseProgram(name);
    objectToWorld = glGetUniformLocation(name, "_ObjectToWorld");
    worldToClip = glGetUniformLocation(name, "_WorldToClip");
    clipToWorld = glGetUniformLocation(name, "_ClipToWorld");
    worldToView = glGetUniformLocation(name, "_WorldToView");

    GLint count = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char text[128] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name, index, sizeof text, nullptr, &size, &type, text);
        const GLint location = glGetUniformLocation(name, text);
        if (std::string_view(text) == "_Objects") {
            // This one has a fixed unit and is left out of `samplers`, so it takes no place in the
            // numbering of the others.
            glUniform1i(location, ObjectsUnit);
        } else if (type == GL_SAMPLER_2D || type == GL_SAMPLER_3D) {
            // The unit is the size before the push: the first sampler gets 0 and its index is 0,
            // the second gets 1. Pushing first would break the match between unit and index.
            glUniform1i(location, GLint(samplers.size()));
            samplers.push_back({text, GLenum(type == GL_SAMPLER_2D ? GL_TEXTURE_2D : GL_TEXTURE_3D)});
        } else if (type != GL_FLOAT_MAT4) {
            uniforms.push_back({text, location, type});
        }
    }
}

// The type decides how many components are read, starting at `x`. Any type that is not a float or
// float vector is sent as one integer cut from `x`, so 2.7 arrives as 2.
void Program::Uniform::Upload() const {
    switch (type) {
    case GL_FLOAT: glUniform1fv(location, 1, &value.x); break;
    case GL_FLOAT_VEC2: glUniform2fv(location, 1, &value.x); break;
    case GL_FLOAT_VEC3: glUniform3fv(location, 1, &value.x); break;
    case GL_FLOAT_VEC4: glUniform4fv(location, 1, &value.x); break;
    default: glUniform1i(location, GLint(value.x));
    }
}

} // namespace Engine::Backend
