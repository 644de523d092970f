VARYING vec2 vUv;
VARYING vec2 vPoint;      // From the shape's centre.
VARYING vec4 vClip;       // How far inside each edge of the mask.
flat VARYING vec4 vColor;
flat VARYING vec2 vHalfSize;
flat VARYING vec4 vStyle; // Kind, radius, border and sweep, as in a Quad, but with the sweep as a Bearing.

// Rises from 0 to 1 clockwise from the top, as the angle does, and is far cheaper.
float Bearing(vec2 point) {
    float up = point.y / max(abs(point.x) + abs(point.y), 1e-12);
    return point.x >= 0.0 ? 0.25 - 0.25 * up : 0.75 + 0.25 * up;
}

#ifdef VERTEX
void main() {
    Object object = LoadObject();
    gl_Position = ClipPosition(WorldPosition(object));
    vUv = aUv;
    vColor = aColor * object.color;
    vPoint = aCustom0.xy;
    vHalfSize = aCustom0.zw;
    vStyle = aCustom1;
    float angle = abs(vStyle.w) * 6.2831853;
    if (abs(vStyle.w) < 1.0) vStyle.w = sign(vStyle.w) * Bearing(vec2(sin(angle), cos(angle)));
    vClip = aCustom2;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Glyphs;
uniform vec3 _GlyphScale;

float ShapeCoverage(vec2 dx, vec2 dy) {
    float radius = vStyle.y, border = vStyle.z;
    vec2 corner = abs(vPoint) - vHalfSize + radius;
    float inside = radius - length(max(corner, 0.0)) - min(max(corner.x, corner.y), 0.0);
    float perPixel = inversesqrt(max(0.5 * (dot(dx, dx) + dot(dy, dy)), 1e-12));
    float coverage = clamp(inside * perPixel + 0.5, 0.0, 1.0);
    return border > 0.0 ? coverage - clamp((inside - border) * perPixel + 0.5, 0.0, 1.0) : coverage;
}

// The coverage of the glyph, and of the glyph with its rim, from one read: the distance is nearly straight across a
// pixel, so a ramp as wide as the pixel smooths an edge as averaging samples over it would.
vec2 GlyphCoverage(vec2 dx, vec2 dy) {
    float inside = (textureLod(_Glyphs, vUv, 0.0).r - 0.5) * 2.0 * _GlyphScale.y;
    float texelsPerPixel = sqrt(0.5 * (dot(dx, dx) + dot(dy, dy))) * _GlyphScale.x;
    float rim = vStyle.z * _GlyphScale.z;
    // The ramp must end within the distances' reach, or far text would show its quads.
    float ramp = clamp(1.1 * texelsPerPixel, 1e-3, 1.8 * (_GlyphScale.y - rim));
    return clamp(vec2(inside, inside + rim) / ramp + 0.5, 0.0, 1.0);
}

void main() {
    vec2 uvX = dFdx(vUv), uvY = dFdy(vUv), pointX = dFdx(vPoint), pointY = dFdy(vPoint);
    outColor = vColor;
#ifdef HAS_MainTex
    vec4 picture = texture(_MainTex, vUv);
    if (vStyle.x == 2.0) outColor *= picture;
#endif
    if (vStyle.x == 1.0) {
        // Blending in sRGB thins light strokes on a dark ground; the curve gives them their weight back.
        vec2 coverage = GlyphCoverage(uvX, uvY);
        coverage += 0.33 * coverage * (1.0 - coverage);
        outColor *= vec4(vec3(coverage.x / max(coverage.y, 1e-4)), coverage.y);
    } else {
        outColor.a *= ShapeCoverage(pointX, pointY);
    }
    if (Bearing(vPoint * vec2(sign(vStyle.w), 1)) > abs(vStyle.w)) outColor.a = 0.0;
    if (any(lessThan(vClip, vec4(0)))) outColor.a = 0.0;
}
#endif
