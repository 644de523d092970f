shader "Standard/Transparent"
queue 3000
include standard.properties

pass standard.glsl
define _ALPHABLEND_ON
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
