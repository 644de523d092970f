# A system group's shared look on the phone. Opaque whatever its alpha, which fade-others leaves at half.
shader "Mobile/Opaque"
include ../anatomy/tissue.properties

pass ../anatomy/tissue.glsl
