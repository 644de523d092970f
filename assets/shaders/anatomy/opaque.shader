shader "Anatomy/Opaque"
include tissue.properties

pass tissue.glsl
