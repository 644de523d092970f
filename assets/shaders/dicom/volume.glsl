// Rays run in texture coordinates, and are measured in the scan's millimetres, so that scaling changes nothing.
//
// Values fall into four tissues. A step takes the values as changing evenly from one sample to the next, and counts
// how much of it lies in each tissue, so that a thin bone or a narrow window does not slip between two samples.

VARYING vec3 vExit;
flat VARYING vec3 vEye;
flat VARYING vec3 vLight;
flat VARYING vec4 vPlane;
flat VARYING vec4 vClipZ;
flat VARYING vec4 vClipW;
flat VARYING float vSteps;

#ifdef VERTEX
uniform vec3 _PlanePos;
uniform vec3 _PlaneNormal;
uniform float _QualitySetting;

void main() {
    Object object = LoadObject();
    gl_Position = ClipPosition(WorldPosition(object));
    mat3 axes = mat3(object.toWorld), toLocal = inverse(axes);
    vec3 centre = object.toWorld[3].xyz;
    vExit = aPosition + 0.5;
    vEye = toLocal * (_EyePosition - centre) + 0.5;

    // A lamp above the viewer's left shoulder.
    vec3 light = normalize(_EyePosition - centre + 1e-6) + vec3(-0.45, 0.6, 0) * mat3(_WorldToView);
    vLight = normalize(light * mat3(normalize(axes[0]), normalize(axes[1]), normalize(axes[2])));

    vec3 normal = _PlaneNormal * axes;
    vPlane = vec4(normal, dot(_PlanePos, _PlaneNormal) - dot(normal, vec3(0.5)));
    mat4 toClip = transpose(_WorldToClip * mat4(object.toWorld[0], object.toWorld[1], object.toWorld[2],
                                                object.toWorld * vec4(-0.5, -0.5, -0.5, 1)));
    vClipZ = toClip[2];
    vClipW = toClip[3];

    vSteps = _QualitySetting;
#ifdef SOFTWARE_RENDERER
    // Fewer still as the cube grows on the screen.
    float pixels = _ViewSize.y * length(axes * vec3(1)) / max(distance(_EyePosition, centre), 1e-3);
    vSteps *= clamp(200.0 / pixels, 0.3, 0.5);
#endif
}
#endif

#ifdef FRAGMENT
uniform sampler3D _DataTex;
uniform sampler2D _NoiseTex;
uniform vec3 _Extent;
uniform float _WindowMinVal;
uniform float _WindowMaxVal;
uniform float _CTMin;
uniform float _CTMax;

const float Endless = 1e5;
// The far walls are smoked glass, so that whatever stands behind does not show through the tissue.
const vec4 Backdrop = vec4(vec3(0.035, 0.045, 0.06), 1) * 0.96;

// Where each tissue begins and ends, and how much light a millimetre of it stops.
#ifdef CT_ON
// In Hounsfield units: lung, fat and muscle, blood, bone.
const vec4 Begin = vec4(-910, -400, 95, 270), End = vec4(Begin.yzw, Endless);
const vec4 Density = vec4(0.022, 0.003, 0.14, 1.1);
const vec4 Greys = vec4(0.62, 0.55, 0.72, 1);
const float Blur = 8.0;
#else
// Other scans have no fixed units: these are thousandths of the window, above the noise of the air.
const vec4 Begin = vec4(70, 130, 220, 450), End = vec4(Begin.yzw, Endless);
const vec4 Density = vec4(0.02, 0.3, 0.9, 1.2);
const vec4 Greys = vec4(0.7, 0.85, 0.95, 1);
const float Blur = 8.0;
#endif

#ifdef COLORING_ON
const mat4x3 Tints = mat4x3(0.96, 0.6, 0.64, 0.9, 0.56, 0.4, 0.85, 0.16, 0.13, 1, 0.95, 0.83);
#else
const mat4x3 Tints = mat4x3(vec3(Greys.x), vec3(Greys.y), vec3(Greys.z), vec3(Greys.w));
#endif

// From the texture's values to the tissues' units, as a factor and an offset, and the window in those units.
vec2 toUnits, window;

void SetUpWindow() {
#ifdef WINDOWING_ON
    vec2 shares = vec2(_WindowMinVal, _WindowMaxVal);
#else
    vec2 shares = vec2(0, 1);
#endif
#ifdef CT_ON
    toUnits = vec2(_CTMax - _CTMin, _CTMin);
#ifdef COLORING_ON
    window = shares * 2000.0 - 1000.0;
#else
    window = shares * toUnits.x + toUnits.y;
#endif
#else
    toUnits = vec2(1, -shares.x) * 1000.0 / max(shares.y - shares.x, 1e-3);
    window = vec2(0, shares.y > shares.x ? 1000 : 0);
#endif
    // At the end of its range a window is open, or the densest bone would be missing in colour.
    if (shares.y >= 1.0) window.y = Endless;
}

float Value(vec3 at) {
    return textureLod(_DataTex, at, 0.0).r * toUnits.x + toUnits.y;
}

// Lit from both sides, since a window may show either side of a boundary. Even tissue is not shaded.
vec3 Shade(vec3 tint, vec3 at, vec3 toEye) {
    vec3 reach = max(0.9 / vec3(textureSize(_DataTex, 0)), 1.2 / _Extent);
    const vec2 k = vec2(1, -1);
    vec3 slope = k.xyy * Value(at + k.xyy * reach) + k.yyx * Value(at + k.yyx * reach) +
                 k.yxy * Value(at + k.yxy * reach) + k.xxx * Value(at + k.xxx * reach);
    slope /= 4.0 * reach * _Extent;
    float steepness = length(slope);
    vec3 normal = slope / max(steepness, 1e-4);
    float facing = dot(normal, toEye);
    normal *= sign(facing);
    float diffuse = 0.16 + 0.66 * max(dot(normal, vLight), 0.0) + 0.2 * abs(facing);
    float gloss = 0.14 * pow(max(dot(normal, normalize(vLight + toEye)), 0.0), 28.0);
    return mix(tint * 0.7, tint * diffuse + gloss, smoothstep(1.0, 9.0, steepness));
}

// The slice itself, as a radiologist would see it.
vec4 CutFace(float value) {
#ifdef CT_ON
    vec2 range = window.y - window.x > 1100.0 ? vec2(max(window.x, -260.0), 420) : vec2(window.x, min(window.y, 1500.0));
    float tone = mix(0.16, 1.0, clamp((value - range.x) / max(range.y - range.x, 1.0), 0.0, 1.0));
#else
    float tone = pow(clamp(value / 750.0, 0.0, 1.0), 0.8);
#endif
    vec3 colour = vec3(tone);
#ifdef COLORING_ON
    vec4 above = smoothstep(Begin - 40.0, Begin + 40.0, vec4(value));
    colour = mix(mix(mix(Tints[0], Tints[1], above.y), Tints[2], above.z), Tints[3], above.w) * mix(0.5, 1.0, tone);
#endif
    float floor = max(window.x, Begin.x - 40.0);
    return vec4(colour, 1) * smoothstep(floor, floor + 30.0, value) * step(value, window.y);
}

void main() {
    SetUpWindow();
    vec3 toEye = normalize((vEye - vExit) * _Extent), ray = -toEye / _Extent;
    ray += 1e-12 * vec3(equal(ray, vec3(0)));
    vec3 entries = min(-vEye / ray, (1.0 - vEye) / ray);
    float near = max(max(entries.x, entries.y), max(entries.z, 0.0)), wall = length((vExit - vEye) * _Extent);
    float far = wall;

    vec4 sum = vec4(0);
    float depth = wall; // Where the ray first meets something solid.
#ifdef SLICEPLANE_ON
    float height = dot(vPlane, vec4(vEye, 1)), climb = dot(vPlane.xyz, ray), crossing = -height / climb;
    if (climb >= 0.0) {
        far = height > 0.0 ? 0.0 : min(far, crossing);
    } else if (crossing > near) {
        near = crossing;
        if (near < far) sum = CutFace(Value(vEye + ray * near));
        if (sum.a > 0.5) depth = near;
    }
#endif

    vec4 begin = max(Begin, window.x), end = max(min(End, window.y), begin);
    // A window of thin tissue alone is drawn denser, or nothing would be seen.
    vec4 shown = Density * smoothstep(0.0, 220.0, (end - begin) * vec4(1, 1, 8, 8));
    vec4 density = Density * clamp(0.05 / max(max(shown.x, shown.y), max(max(shown.z, shown.w), 1e-4)), 1.0, 40.0);

    float stride = length(_Extent) / max(vSteps, 8.0);
    float jitter = texelFetch(_NoiseTex, ivec2(gl_FragCoord.xy) % textureSize(_NoiseTex, 0), 0).r;
    float along = near, next = near + stride * (0.5 + 0.5 * jitter), before = Value(vEye + ray * near);
#ifdef MODE_MIP
    float brightest = -Endless;
#endif

    while (along < far && sum.a < 0.97) {
        next = min(next, far);
        float value = Value(vEye + ray * next);
#ifdef MODE_MIP
        if (value <= window.y) brightest = max(brightest, value);
#else
        float low = min(before, value) - Blur, high = max(before, value) + Blur;
        vec4 from = clamp(vec4(low), begin, end), to = clamp(vec4(high), begin, end);
        vec4 stopped = (to - from) * density * ((next - along) / (high - low));
        float total = dot(stopped, vec4(1));
        if (total > 1e-4) {
#ifdef MODE_SURF
            float alpha = 1.0;
#else
            float alpha = 1.0 - exp(-total);
#endif
            // Shaded where the tissue begins within the step.
            float first = dot(value > before ? from : to, stopped) / total;
            float at = mix(along, next, clamp((first - before) / (value - before + 1e-6), 0.0, 1.0));
            vec3 tint = Tints * stopped / total;
            float weight = alpha * (1.0 - sum.a);
            sum += vec4(weight > 0.015 ? Shade(tint, vEye + ray * at, toEye) : tint * 0.7, 1) * weight;
            if (sum.a > 0.5) depth = min(depth, at);
        }
#endif
        before = value;
        along = next;
        next += stride;
    }
#ifdef MODE_MIP
    sum += CutFace(brightest) * (1.0 - sum.a);
#endif

    outColor = sum.a < 0.97 ? sum + Backdrop * (1.0 - sum.a) : sum / sum.a;
    // So that a hand or the slice plane's frame is hidden by the tissue before it, and by no other.
    vec4 hit = vec4(vEye + ray * depth, 1);
    gl_FragDepth = clamp(dot(vClipZ, hit) / max(dot(vClipW, hit), 1e-6) * 0.5 + 0.5, 0.0, 1.0);
}
#endif
