# Everything on a canvas: rounded shapes, glyphs and pictures. engine/ui/graphics/canvas_mesh.cpp writes the vertices.
shader "Canvas"
queue 3000
texture _MainTex
texture _Glyphs
property _GlyphScale 2048 8 56  # the atlas's size, its spread and an em, in texels
property _ZTest 4

pass canvas.glsl
blend SrcAlpha OneMinusSrcAlpha
ztest [_ZTest]
zwrite Off
cull Off
