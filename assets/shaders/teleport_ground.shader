# Marks the ground that one can teleport to with a faint grid.
shader "Teleport/Ground"
queue 2600
property _Alpha 1

pass teleport_ground.glsl
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
