property vec4 _Tint;
uniform sampler2D _Layer;
uniform vec4 _LayerRect;

vec4 Shade() { return Crisp(_Layer, _LayerRect, QuadPosition()) * _Tint; }
