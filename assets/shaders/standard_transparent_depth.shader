# Shows only the nearest transparent surface, so tangled shapes need no sorting.
shader "Custom/StandardTransparentWithDepthPass"
queue 3000
include standard.properties

pass depth_only.glsl
colorwrite Off

pass standard.glsl
define _ALPHABLEND_ON
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
