shader "Anatomy/Opaque"
include tissue.properties
# Back (2), but Off (0) in ant mode, where the eyes may be inside a structure and must see its inner side.
property _Cull 2

pass tissue.glsl
cull [_Cull]
