shader "Anatomy/Highlight"
include tissue.properties
property _OutlineColor 1 0.8 0.2 1
property _OutlineWidth 0.0022  # In radians.

pass tissue.glsl
define HIGHLIGHTED

pass outline.glsl
cull Front
