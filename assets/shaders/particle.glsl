// The four corners of a particle share its position; aCustom0 holds the corner (xy) and the radius (z).
VARYING vec4 vColor;
VARYING vec2 vCorner;

#ifdef VERTEX
void main() {
    Object object = LoadObject();
    vec3 offset = vec3(aCustom0.xy * aCustom0.z, 0) * mat3(_WorldToView);
    gl_Position = ClipPosition(WorldPosition(object) + offset);
    vColor = aColor * object.color;
    vCorner = aCustom0.xy;
}
#endif

#ifdef FRAGMENT
void main() {
    float glow = max(1.0 - dot(vCorner, vCorner), 0.0);
    outColor = vec4(vColor.rgb, vColor.a * glow * glow);
}
#endif
