// The back of a structure, swollen by a steady angle as seen from the eye, so that only its edge shows.
#ifdef VERTEX
uniform float _OutlineWidth;

void main() {
    Object object = LoadObject();
    vec3 world = WorldPosition(object);
    gl_Position = ClipPosition(world + WorldNormal(object) * _OutlineWidth * distance(world, _EyePosition));
}
#endif

#ifdef FRAGMENT
uniform vec3 _OutlineColor;

void main() {
    outColor = vec4(_OutlineColor, 1);
}
#endif
