// The purest colour of a hue from 0 to 1.
vec3 PureHue(float hue) { return clamp(abs(mod(hue * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0); }
