# The phone's see-through tissue: one pass, with no depth pass before it.
shader "Legacy Shaders/Transparent/Bumped Diffuse"
queue 3000
include standard.properties

pass standard.glsl
define _ALPHABLEND_ON
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
