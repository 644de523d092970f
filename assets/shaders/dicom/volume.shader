# A scan, ray-marched in the unit cube. dicom/rendering sets the properties.
shader "Dicom/Volume"
queue 3000
texture _DataTex
texture _NoiseTex
property _Extent 1 1 1       # millimetres
property _QualitySetting 256 # samples along the diagonal
property _WindowMinVal 0
property _WindowMaxVal 1
property _CTMin 0
property _CTMax 1
property _PlanePos 0 0 0
property _PlaneNormal 0 0 1
keywords MODE_DVR MODE_MIP MODE_SURF CT_ON WINDOWING_ON COLORING_ON SLICEPLANE_ON

# The back faces, which are still there with the eye inside the cube.
pass volume.glsl
blend One OneMinusSrcAlpha
zwrite Off
cull Front
