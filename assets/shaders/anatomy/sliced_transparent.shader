shader "Anatomy/Sliced Transparent"
queue 3000
include tissue.properties

pass tissue.glsl
define SLICED
define DEPTH_ONLY
colorwrite Off
cull Off

pass tissue.glsl
define SLICED
define TRANSPARENT
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
cull Off
