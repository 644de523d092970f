#include "lighting.glsl"

VARYING vec3 vToEye;
VARYING vec3 vNormal;
VARYING vec4 vColor;
#ifdef HAS_MainTex
VARYING vec2 vUv;
#endif

#ifdef VERTEX
uniform vec4 _Offset;

void main() {
    Object object = LoadObject();
    vec3 world = WorldPosition(object);
    gl_Position = ClipPosition(world);
    vToEye = _EyePosition - world;
    vNormal = WorldNormal(object);
    vColor = vec4(aColor.rgb, 1) * object.color;
#ifdef HAS_MainTex
    vUv = aUv * _Offset.xy + _Offset.zw;
#endif
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec3 _EmissionColor;
uniform float _Glossiness;
uniform float _Metallic;
uniform float _Cutoff;

void main() {
    vec4 color = vColor;
#ifdef HAS_MainTex
    color *= texture(_MainTex, vUv);
#endif
#ifdef _ALPHATEST_ON
    if (color.a < _Cutoff) discard;
#endif
    vec3 light = Shade(ToLinear(color.rgb), normalize(vNormal), normalize(vToEye), _Glossiness, _Metallic);
    outColor = vec4(ToScreen(light + ToLinear(_EmissionColor)), 1);
#if defined(_ALPHAPREMULTIPLY_ON)
    outColor *= color.a;
#elif defined(_ALPHABLEND_ON)
    outColor.a = color.a;
#endif
}
#endif
