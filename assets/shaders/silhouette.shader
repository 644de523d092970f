# The ghost of something that has been taken away: bright at its outline and nearly clear where it faces the eye.
shader "Valve/VR/Silhouette"
queue 3000

pass silhouette.glsl
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
