# Over everything else, however near: for a quad that fades the view.
shader "Unlit/Overlay"
queue 4000
include unlit.properties

pass unlit.glsl
blend SrcAlpha OneMinusSrcAlpha
ztest Off
zwrite Off
cull Off
