VARYING vec3 vToEye;
VARYING vec3 vNormal;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    Object object = LoadObject();
    vec3 world = WorldPosition(object);
    gl_Position = ClipPosition(world);
    vToEye = _EyePosition - world;
    vNormal = WorldNormal(object);
    vColor = object.color;
}
#endif

#ifdef FRAGMENT
void main() {
    float grazing = 1.0 - abs(dot(normalize(vNormal), normalize(vToEye)));
    outColor = vec4(vColor.rgb, vColor.a * (0.16 + 0.7 * grazing * grazing));
}
#endif
