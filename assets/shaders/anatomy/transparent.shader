# Shows only the nearest transparent surface, so tangled shapes need no sorting.
shader "Anatomy/Transparent"
queue 3000
include tissue.properties

pass ../depth_only.glsl
colorwrite Off

pass tissue.glsl
define TRANSPARENT
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
