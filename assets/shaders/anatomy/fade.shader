# Glassy even at alpha 1, since fading a system changes nothing but the shader.
shader "Anatomy/Fade"
queue 3000
include tissue.properties
property _SeeThrough 1  # At 0 the alpha alone counts, for a structure that fades from its solid look.

pass ../depth_only.glsl
colorwrite Off

pass tissue.glsl
define TRANSPARENT
define FADED
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
