# For solid scenery that can fade away. It hides what is behind it for as long as _ZWrite is on, and so comes before
# whatever else blends.
shader "Unlit/Fade"
queue 2900
include unlit.properties
property _ZWrite 1

pass unlit.glsl
blend SrcAlpha OneMinusSrcAlpha
zwrite [_ZWrite]
