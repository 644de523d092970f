shader "Unlit"
include unlit.properties

pass unlit.glsl
define OPAQUE
ztest [_ZTest]
