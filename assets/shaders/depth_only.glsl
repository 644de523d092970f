#ifdef VERTEX
void main() {
    gl_Position = ClipPosition(WorldPosition(LoadObject()));
}
#endif

#ifdef FRAGMENT
void main() {
    outColor = vec4(0);
}
#endif
