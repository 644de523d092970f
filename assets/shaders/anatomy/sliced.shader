# Leaves out what lies below the global slice plane, and fills the cut.
shader "Anatomy/Sliced"
include tissue.properties

pass tissue.glsl
define SLICED
cull Off
