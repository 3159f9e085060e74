vec4 Shade() { return vec4(PureHue(QuadPosition().y), 1.0) * Color(); }
