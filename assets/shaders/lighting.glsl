// The one lighting model: a soft key, a fill, sky and ground, a little light from the eye, a rim and a sheen.
// The uniforms are set by Graphics::SetLighting; their colours are linear.
uniform vec3 _KeyDirection;
uniform vec3 _KeyColor;
uniform vec3 _FillDirection;
uniform vec3 _FillColor;
uniform vec3 _SkyAmbient;
uniform vec3 _GroundAmbient;
uniform vec3 _EyeLightColor;
uniform vec3 _RimColor;

// A gamma of 2 is near enough for shading, gives an unlit colour back unchanged, and is far cheaper than the true curve.
vec3 ToLinear(vec3 color) {
    return color * color;
}

// Bright values roll off and keep their hue.
vec3 ToScreen(vec3 light) {
    float excess = max(max(light.r, max(light.g, light.b)) - 0.7, 0.0);
    return sqrt(light / (1.0 + excess * 0.85));
}

// 0 where the surface faces the eye, 1 at its outline.
float Fresnel(vec3 normal, vec3 toEye) {
    float grazing = 1.0 - clamp(dot(normal, toEye), 0.0, 1.0);
    return grazing * grazing * grazing;
}

// Linear light leaving a surface of linear colour `albedo`. Both vectors are of unit length.
vec3 Shade(vec3 albedo, vec3 normal, vec3 toEye, float glossiness, float metallic) {
    float key = max(dot(normal, _KeyDirection) * 0.8 + 0.2, 0.0);
    float fill = max(dot(normal, _FillDirection) * 0.8 + 0.2, 0.0);
    float facing = max(dot(normal, toEye), 0.0);
    vec3 diffuse = _KeyColor * key * key + _FillColor * fill * fill + _EyeLightColor * facing * facing +
                   mix(_GroundAmbient, _SkyAmbient, normal.y * 0.5 + 0.5);

    float sharpness = 8.0 + 160.0 * glossiness * glossiness;
    float aligned = max(dot(normal, normalize(_KeyDirection + toEye)), 0.0);
    float highlight = aligned / (sharpness - sharpness * aligned + aligned);
    vec3 sheen = _KeyColor * (highlight * highlight * glossiness * 0.5);

    // Occlusion is baked into the albedo, so dark creases must not catch the sheen or the rim.
    float exposed = min(max(albedo.r, max(albedo.g, albedo.b)) * 2.5, 1.0);
    vec3 reflected = sheen + _RimColor * Fresnel(normal, toEye) * (normal.y * 0.35 + 0.65);
    return albedo * diffuse * (1.0 - 0.35 * metallic) + reflected * mix(vec3(exposed), albedo * 3.0, metallic);
}
