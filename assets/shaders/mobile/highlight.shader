# A selected structure, with a rim of light whose values the visual settings copy in.
shader "Mobile/Highlight"
include ../anatomy/tissue.properties
include xray.properties

pass ../anatomy/tissue.glsl
define XRAY
