#ifdef VERTEX
void main() {
    gl_Position = FullViewPosition();
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _FadeAmount;

void main() {
    outColor = vec4(_Color.rgb, _Color.a * _FadeAmount);
}
#endif
