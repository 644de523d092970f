# A selected see-through structure: it keeps its glass and gets the rim.
shader "Mobile/Transparent Highlight"
queue 3000
include ../anatomy/tissue.properties
include xray.properties

pass ../depth_only.glsl
colorwrite Off

pass ../anatomy/tissue.glsl
define TRANSPARENT
define XRAY
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
