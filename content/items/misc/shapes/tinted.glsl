property vec4 _Tint = vec4(1.0, 1.0, 1.0, 1.0);

vec4 Shade() { return Texel() * Color() * _Tint; }
