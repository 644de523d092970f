# The shared look while every structure but one has faded: glassy, so that the one kept stands out within.
shader "Mobile/Shield"
queue 3000
include ../anatomy/tissue.properties
property _SeeThrough 1

pass ../depth_only.glsl
colorwrite Off

pass ../anatomy/tissue.glsl
define TRANSPARENT
define FADED
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
