# A screen effect: blends the view towards _Color.
shader "PostProcess/Fade To Color"
property _Color 0 0 0 1
property _FadeAmount 0

pass fade.glsl
blend SrcAlpha OneMinusSrcAlpha
ztest Off
zwrite Off
