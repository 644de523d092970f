# Also for sprites. Both sides show, and the vertex alpha counts.
shader "Unlit/Transparent"
queue 3000
include unlit.properties

pass unlit.glsl
blend SrcAlpha OneMinusSrcAlpha
ztest [_ZTest]
zwrite Off
cull Off
