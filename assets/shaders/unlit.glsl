VARYING vec4 vColor;
#ifdef HAS_MainTex
VARYING vec2 vUv;
#endif

#ifdef VERTEX
uniform vec4 _Offset;

void main() {
    Object object = LoadObject();
    gl_Position = ClipPosition(WorldPosition(object));
    vColor = aColor * object.color;
#ifdef HAS_MainTex
    vUv = aUv * _Offset.xy + _Offset.zw;
#endif
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

void main() {
    outColor = vColor;
#ifdef HAS_MainTex
    outColor *= texture(_MainTex, vUv);
#endif
#ifdef OPAQUE
    outColor.a = 1.0;
#endif
}
#endif
