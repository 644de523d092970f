// Every look of a structure. The passes choose with SLICED, TRANSPARENT, FADED, HIGHLIGHTED, XRAY and DEPTH_ONLY.
#include "../lighting.glsl"

VARYING vec3 vToEye;
VARYING vec3 vNormal;
VARYING vec4 vColor;
// A tint's colour, at full strength, and how much of it lights the outline.
VARYING vec4 vGlow;
#ifdef SLICED
VARYING float vAbovePlane;
VARYING vec3 vCutColor;
uniform int _SliceEnable;
uniform vec3 _SlicePlanePoint;
uniform vec3 _SlicePlaneNormal;
#endif
#ifdef HAS_SubPartTex
// A region's border follows the edges of triangles, so it is looked up once a vertex.
flat VARYING vec4 vRegion;
#endif

#ifdef VERTEX
// A tint keeps the tissue's own colour and its shading: its grey darkens, and its hue only brightens the surface a
// little and lights its outline (vGlow). A dye, or a veil of a colour opposite to the tissue's, would hide what it is.
float Saturation(vec3 tint) {
    float strength = max(tint.r, max(tint.g, tint.b));
    return strength > 0.0 ? 1.0 - min(tint.r, min(tint.g, tint.b)) / strength : 0.0;
}

vec3 Tinted(vec3 color, vec3 tint) {
    float strength = max(tint.r, max(tint.g, tint.b));
    return color * strength + tint * (0.12 * Saturation(tint));
}

#ifdef HAS_SubPartTex
uniform sampler2D _SubPartTex;
uniform int _SubPartsVisible;
uniform int _SubPartType;
uniform float _EmissionThreshold;
uniform vec3 _SubPartEmissionColor;

// The colour to lay over the bone, and how thickly.
vec4 Region() {
    float id = textureLod(_SubPartTex, aUv, 0.0)[clamp(_SubPartType, 0, 2)];
    if (_SubPartsVisible == 0 || id > 0.998) return vec4(0);
    if (abs(id - _EmissionThreshold) < 0.002) return vec4(_SubPartEmissionColor, 1);
    // Steps of the golden angle keep neighbouring ids apart in hue.
    vec3 pastel = 0.74 + 0.26 * cos(6.2832 * (id * 255.0 * 0.382 + vec3(0.0, 0.33, 0.67)));
    return vec4(pastel, 0.8);
}
#endif

void main() {
    Object object = LoadObject();
    vec3 world = WorldPosition(object);
    gl_Position = ClipPosition(world);
    vToEye = _EyePosition - world;
    vNormal = WorldNormal(object);
    vColor = vec4(Tinted(aColor.rgb, object.color.rgb), object.color.a);
    vGlow = vec4(object.color.rgb / max(max(object.color.r, max(object.color.g, object.color.b)), 0.001),
                 Saturation(object.color.rgb));
#ifdef HAS_SubPartTex
    vRegion = Region();
#endif
#ifdef SLICED
    vAbovePlane = _SliceEnable == 0 ? 1.0 : dot(world - _SlicePlanePoint, _SlicePlaneNormal);
    // The occlusion and the marks that are baked into the surface do not belong on a cut, which has the tissue's
    // colour all over: otherwise the far side's inner face would show through it.
    float brightness = max(vColor.r, max(vColor.g, max(vColor.b, 0.01)));
    vCutColor = vColor.rgb * (0.85 / brightness);
#endif
}
#endif

#ifdef FRAGMENT
uniform float _Glossiness;
uniform float _SeeThrough;
uniform vec3 _OutlineColor;
#ifdef XRAY
uniform vec4 _XRayColor;
uniform float _XRayPower;
uniform float _XRayScale;
uniform float _XRayBias;
uniform float _XRayIntensity;
uniform vec3 _EmissionColor;
#endif

#ifdef SLICED
// The inside of a closed surface fills its cut, but lies deeper than the cut would, so that whatever reaches into the
// structure behind the plane would show in front of it. Drawn at the plane, it covers that as solid tissue would. Depths
// beyond the first few millimetres are squeezed and not dropped: of two nested structures the inner one's cut stays in
// front, and the faces that close the cuts, which lie that near, keep their order.
float CutDepth() {
    float reach = dot(_SlicePlanePoint - _EyePosition, _SlicePlaneNormal) / dot(-vToEye, _SlicePlaneNormal);
    if (gl_FrontFacing || !(reach > 0.0 && reach < 1.0)) return gl_FragCoord.z;
    float close = 0.003 / length(vToEye), beyond = 1.0 - reach;
    float kept = min(beyond, close) + max(beyond - close, 0.0) * 0.02;
    vec4 clip = _WorldToClip * vec4(_EyePosition - vToEye * (reach + kept), 1);
    return clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
}
#endif

vec3 Surface(vec3 normal, vec3 toEye) {
#ifdef HAS_SubPartTex
    vec3 color = mix(vColor.rgb, vRegion.rgb * max(vColor.r, max(vColor.g, vColor.b)), vRegion.a);
    vec3 glow = vRegion.a == 1.0 ? ToLinear(vRegion.rgb) * 0.6 : vec3(0);
    return Shade(ToLinear(color), normal, toEye, _Glossiness, 0.0) + glow;
#else
    return Shade(ToLinear(vColor.rgb), normal, toEye, _Glossiness, 0.0);
#endif
}

void main() {
#ifdef SLICED
    if (vAbovePlane < 0.0) discard;
    gl_FragDepth = _SliceEnable == 0 ? gl_FragCoord.z : CutDepth();
#endif
#ifdef DEPTH_ONLY
    outColor = vec4(0);
#else
    vec3 normal = normalize(vNormal), toEye = normalize(vToEye);
#ifndef SLICED
    // Only an eye inside a structure sees its inner side, which is lit as a surface of its own.
    if (!gl_FrontFacing) normal = -normal;
#endif
    vec3 light = Surface(normal, toEye);
    float edge = 1.0 - clamp(dot(normal, toEye), 0.0, 1.0);
    light = mix(light, ToLinear(vGlow.rgb), vGlow.a * 0.85 * edge * edge);
    float alpha = 1.0;
#ifdef SLICED
    // The inside of a closed surface shows only through the cut. Lit as if it lay in the plane, it reads as solid.
    // The faces that close the cuts turn their backs to it too, and so look the same.
    if (!gl_FrontFacing) light = ToLinear(vCutColor) * (0.55 + 0.25 * abs(dot(_SlicePlaneNormal, toEye)));
#endif
#ifdef HIGHLIGHTED
    light = mix(light, ToLinear(_OutlineColor), 0.16 + 0.6 * Fresnel(normal, toEye));
#endif
#ifdef XRAY
    float rim = clamp(_XRayBias + _XRayScale * pow(edge, _XRayPower), 0.0, 1.0);
    light = mix(light, ToLinear(_XRayColor.rgb), rim * _XRayIntensity);
    light += ToLinear(_EmissionColor);
#endif
#ifdef TRANSPARENT
    alpha = vColor.a;
#endif
#ifdef FADED
    float grazing = 1.0 - abs(dot(normal, toEye));
    alpha *= mix(1.0, 0.2 + 0.5 * grazing * grazing, _SeeThrough);
#endif
    outColor = vec4(ToScreen(light), alpha);
#endif
}
#endif
