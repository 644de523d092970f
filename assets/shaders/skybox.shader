# A gradient from the ground over the horizon to the zenith, with stars and a galaxy's band on request.
shader "Skybox"
property _SkyColor 0.07 0.09 0.13 1
property _HorizonColor 0.19 0.23 0.29 1
property _GroundColor 0.06 0.07 0.09 1
property _BandColor 0.20 0.17 0.30 1
keywords STARS_ON

pass skybox.glsl
zwrite Off
