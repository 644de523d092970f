VARYING vec4 vColor;
VARYING vec2 vGround;

#ifdef VERTEX
void main() {
    Object object = LoadObject();
    gl_Position = ClipPosition(WorldPosition(object));
    vColor = object.color;
    vGround = WorldPosition(object).xz;
}
#endif

#ifdef FRAGMENT
uniform float _Alpha;

void main() {
    // A line every metre, a pixel wide at any distance.
    vec2 pixels = abs(fract(vGround + 0.5) - 0.5) / fwidth(vGround);
    float line = 1.0 - min(min(pixels.x, pixels.y), 1.0);
    outColor = vec4(vColor.rgb, vColor.a * line * _Alpha);
}
#endif
