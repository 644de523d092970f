# See-through tissue, and a structure that the user has faded.
shader "Mobile/Transparent"
queue 3000
include ../anatomy/tissue.properties

pass ../depth_only.glsl
colorwrite Off

pass ../anatomy/tissue.glsl
define TRANSPARENT
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
