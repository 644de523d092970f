# A line is a thin tube; with its far side culled, it blends once.
shader "Line"
queue 3000
include unlit.properties

pass unlit.glsl
blend SrcAlpha OneMinusSrcAlpha
ztest [_ZTest]
zwrite Off
