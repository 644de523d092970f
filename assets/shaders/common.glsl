// Precedes every program. SOFTWARE_RENDERER is defined where pixels are dear.
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler3D;

uniform mat4 _WorldToClip;
uniform mat4 _ClipToWorld;
uniform mat4 _WorldToView;
uniform vec3 _EyePosition;
uniform vec2 _ViewSize; // In pixels.

#ifdef VERTEX
#define VARYING out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aObject;
layout(location = 5) in vec4 aCustom0;
layout(location = 6) in vec4 aCustom1;
layout(location = 7) in vec4 aCustom2;

// Passes over the same geometry must agree on its depth.
invariant gl_Position;

struct Object {
    mat4 toWorld;
    vec4 color; // The renderer's "_Color".
};

#ifdef BATCHED
uniform sampler2D _Objects; // Four texels an object, 256 objects a row.

Object LoadObject() {
    int index = int(aObject);
    ivec2 at = ivec2((index & 255) * 4, index >> 8);
    mat4 rows = mat4(texelFetch(_Objects, at, 0), texelFetch(_Objects, at + ivec2(1, 0), 0),
                     texelFetch(_Objects, at + ivec2(2, 0), 0), vec4(0, 0, 0, 1));
    return Object(transpose(rows), texelFetch(_Objects, at + ivec2(3, 0), 0));
}
#else
uniform mat4 _ObjectToWorld;
uniform vec4 _Color;

Object LoadObject() {
    return Object(_ObjectToWorld, _Color);
}
#endif

vec3 WorldPosition(Object object) {
    return (object.toWorld * vec4(aPosition, 1)).xyz;
}

// Right under uneven and mirroring scales too.
vec3 WorldNormal(Object object) {
    mat3 m = mat3(object.toWorld);
    vec3 squaredScale = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    return normalize(m * (aNormal / max(squaredScale, 1e-12)));
}

vec4 ClipPosition(vec3 world) {
    return _WorldToClip * vec4(world, 1);
}

// For skyboxes and screen effects, which are drawn as one triangle over the whole view, at the far plane.
vec4 FullViewPosition() {
    return vec4(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0, 1, 1);
}
#endif

#ifdef FRAGMENT
#define VARYING in

out vec4 outColor;
#endif
