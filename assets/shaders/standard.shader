# Lit: vertex colour x _Color x _MainTex. Opaque, unless the material sets the blend properties and a keyword.
shader "Standard"
include standard.properties
property _Cutoff 0.5
property _SrcBlend 1
property _DstBlend 0
property _ZWrite 1
keywords _ALPHATEST_ON _ALPHABLEND_ON _ALPHAPREMULTIPLY_ON

pass standard.glsl
blend [_SrcBlend] [_DstBlend]
zwrite [_ZWrite]
