VARYING vec3 vDirection;

#ifdef VERTEX
void main() {
    gl_Position = FullViewPosition();
    // At the far plane the inverse projection is too coarse to use.
    vec4 nearby = _ClipToWorld * vec4(gl_Position.xy, 0.99, 1);
    vDirection = nearby.xyz / nearby.w - _EyePosition;
}
#endif

#ifdef FRAGMENT
uniform vec3 _SkyColor;
uniform vec3 _HorizonColor;
uniform vec3 _GroundColor;
uniform vec3 _BandColor;

vec3 Hash(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.xxy + p.yxx) * p.zyx);
}

// At most one star in each cell of a grid, well inside it.
vec3 Stars(vec3 direction, float density) {
    vec3 at = direction * 70.0;
    vec3 cell = floor(at);
    vec3 random = Hash(cell);
    float glow = max(1.0 - distance(at, cell + 0.25 + 0.5 * random) * 5.0, 0.0);
    return mix(vec3(0.7, 0.8, 1.0), vec3(1.0, 0.9, 0.75), random.y) * glow * glow * 1.6 * step(random.x, density);
}

void main() {
    vec3 direction = normalize(vDirection);
    float nearHorizon = 1.0 - abs(direction.y);
    nearHorizon *= nearHorizon;
    vec3 color = mix(direction.y > 0.0 ? _SkyColor : _GroundColor, _HorizonColor,
                     nearHorizon * nearHorizon * (3.0 - 2.0 * nearHorizon));
#ifdef STARS_ON
    float across = dot(direction, vec3(0.48, 0.83, -0.28));
    float band = 1.0 / (1.0 + 30.0 * across * across);
    color += _BandColor * band * (0.7 + 0.3 * direction.z) + Stars(direction, 0.25 + 0.6 * band);
#endif
    // Dithering hides the steps of a dark gradient.
    outColor = vec4(color + (fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698))) - 0.5) / 255.0, 1);
}
#endif
