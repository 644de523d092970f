shader "Particle"
queue 3000

pass particle.glsl
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
cull Off
