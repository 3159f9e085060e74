// A limb: skin over flesh over bone, the three side by side in the atlas. All damage is worked out for whole
// texels, so that it looks drawn into the sprite.

// x and y in the limb's space, intensity (0..10) and kind; and the time at which each was made.
property vec4 _DamagePoints[];
property vec4 _DamagePointTimeStamp[];
property int _DamagePointCount = 0;
property float _RottenProgress = 0.0;
property float _AcidProgress = 0.0;
property float _BurnProgress = 0.0;
property float _ElectrocutionIntensity = 0.0;
property float _Temperature = 0.0;
property float _Seed = 0.0;

// Blood; a bruise when fresh, ripe and old; rot.
property vec3 _Color = vec3(0.5, 0.04, 0.06);
property vec3 _BruiseColor = vec3(0.74, 0.2, 0.22);
property vec3 _SecondBruiseColor = vec3(0.33, 0.17, 0.42);
property vec3 _ThirdBruiseColor = vec3(0.6, 0.58, 0.24);
property vec3 _Zombie = vec3(0.44, 0.54, 0.33);

// 0 never opens the skin.
uniform float _Gore;
// 0 gives plain round wounds that neither run nor age.
uniform float _Detail;

const int kBlunt = 0;
const int kBullet = 1;
const int kStab = 2;
const int kStump = 3;
const int kBurn = 4;

// The depths at which a layer is gone.
const float kThroughSkin = 1.0;
const float kThroughFlesh = 2.0;
const float kLayerGap = 4.0;
const vec3 kSoot = vec3(0.1, 0.085, 0.08);

struct Injury {
  float depth;   // of wounds, which leave the outline whole
  float shadow;  // cast into a hole by its upper left rim
  float blood;
  float scorch;
  vec4 bruise;  // colour and strength
};

// Paints over a colour but keeps its shading.
vec3 Dye(vec3 color, vec3 dye, float amount) {
  return mix(color, dye * (0.5 + 0.8 * Luminance(color)), Saturate(amount));
}

// Rounds to a few tones, as a pixel artist would.
float Banded(float value, float bands) { return floor(Saturate(value) * bands + 0.5) / bands; }

// Blotches a few texels wide, spread about evenly over 0..1.
float Blotches(vec2 texel, float salt) {
  vec2 p = texel + floor(_Seed) + salt;
  return Saturate((0.8 * Noise(p * vec2(0.33, 0.26)) + 0.2 * Hash(p) - 0.5) * 1.7 + 0.5);
}

void AddBruise(inout Injury injury, float reach, float intensity, float age) {
  float strength = Saturate(1.5 - 1.5 * reach / (2.2 + 2.6 * sqrt(intensity))) * Saturate(1.3 * sqrt(intensity));
  // The middle darkens first, and the rim yellows first.
  vec3 color = mix(_BruiseColor, _SecondBruiseColor, Saturate(age / 6.0 + 0.3) * strength);
  color = mix(color, _ThirdBruiseColor, Saturate(age / 25.0 - 1.3 * strength));
  if (strength > injury.bruise.a) injury.bruise = vec4(color, strength);
  // A hard blow splits the skin.
  injury.blood = max(injury.blood, Saturate(0.45 * intensity - 0.5 - 0.45 * reach));
}

void AddHole(inout Injury injury, vec2 offset, float reach, float radius, float deepest) {
  float inside = 1.0 - reach / radius;
  if (inside > 0.0) {
    injury.depth = max(injury.depth, mix(kThroughSkin, deepest, inside) + 0.01);
    injury.shadow = max(injury.shadow, step(0.4 * radius, dot(offset, vec2(-0.5, 0.86))));
  }
  injury.blood = max(injury.blood, Saturate(1.1 + inside * radius / (0.7 + 0.4 * radius)) * Saturate(radius));
}

// Blood that creeps down from a hole, further in some columns than in others.
void AddTrickle(inout Injury injury, vec2 offset, float radius, float age, float luck) {
  if (offset.y > 0.0 || abs(offset.x) > max(0.6 * radius, 0.5)) return;
  float run = radius * (1.0 + (0.6 + 3.4 * luck * luck) * age / (age + 1.5));
  injury.blood = max(injury.blood, _Detail * 0.8 * Saturate(0.7 * (run + offset.y)) * Saturate(radius));
}

Injury InjuryAt(vec2 texel) {
  Injury injury = Injury(0.0, 0.0, 0.0, 0.0, vec4(0.0));
  vec2 texelSize = (Custom().zw - Custom().xy) / SpriteSize();
  float grain = (Hash(texel + UvRect().xy) - 0.5) * _Detail;

  for (int i = 0; i < min(_DamagePointCount, _DamagePointsLength); ++i) {
    vec4 wound = _DamagePoints(i);
    float intensity = wound.z;
    int kind = int(wound.w);
    vec2 centre = (wound.xy - Custom().xy) / texelSize - 0.5;
    // Bullets and blades are reported on the surface, but leave their mark within.
    vec2 inwards = 0.5 * SpriteSize() - 0.5 - centre;
    if (kind == kBullet || kind == kStab) centre = floor(centre + clamp(inwards, -1.0, 1.0) + 0.5);
    vec2 offset = texel - centre;
    if (intensity < 0.01 || dot(offset, offset) > 200.0) continue;

    // A wound from a save may be dated in the future.
    float age = i < _DamagePointTimeStampLength ? abs(Time() - _DamagePointTimeStamp(i).x) * _Detail : 0.0;
    float reach = length(offset) * (1.0 + 0.45 * grain);
    float size = sqrt(intensity);
    float luck = Hash(vec2(texel.x, wound.y));

    if (kind == kBlunt) {
      AddBruise(injury, reach, intensity, age);
    } else if (kind == kBullet) {
      float radius = 0.62 * size + 0.05 * intensity;
      AddHole(injury, offset, reach, radius, 1.0 + 0.55 * size);
      AddTrickle(injury, offset, radius, age, luck);
    } else if (kind == kStab) {
      // A slit along the blade's way in.
      vec2 narrowing = abs(inwards.x) * SpriteSize().y >= abs(inwards.y) * SpriteSize().x ? vec2(1, 2) : vec2(2, 1);
      AddHole(injury, offset, length(offset * narrowing), min(1.9 * size, 4.0), 1.9);
      AddTrickle(injury, offset, 1.2 * size, age, luck);
    } else if (kind == kStump) {
      AddHole(injury, vec2(0.0), reach, min(1.2 + 2.0 * intensity, 9.0), 2.9);
    } else if (kind == kBurn) {
      float heat = Saturate(1.3 - reach / (1.2 + 1.3 * size)) * Saturate(1.2 * size);
      injury.scorch = max(injury.scorch, heat);
    }
  }
  return injury;
}

// How deep acid and fire have gone. The layers go at the values by which the game judges them.
float Erosion(vec2 texel) {
  float patches = Blotches(texel, 0.0);
  float acidSkin = mix(0.12, 0.62, patches), acidFlesh = mix(0.68, 0.9, patches);
  float fireSkin = mix(0.25, 0.5, patches), fireFlesh = mix(0.62, 0.85, patches);
  float acid = min(_AcidProgress / acidSkin, 1.0) + Saturate((_AcidProgress - acidSkin) / (acidFlesh - acidSkin));
  float fire = min(_BurnProgress / fireSkin, 1.0) + Saturate((_BurnProgress - fireSkin) / (fireFlesh - fireSkin));
  return max(acid, fire);
}

vec3 MarkedSkin(vec3 color, Injury injury, float erosion) {
  color = Dye(color, injury.bruise.rgb, 0.85 * Banded(injury.bruise.a, 4.0));
  // Raw where it is about to give way.
  color = Dye(color, _BruiseColor, 0.7 * Banded(2.5 * erosion - 1.5, 2.0) * _Gore);
  color = Dye(color, _BruiseColor, 0.6 * Banded(2.0 * injury.scorch, 2.0) * _Gore);
  return Dye(color, _Color, 0.95 * Banded(injury.blood, 3.0));
}

vec3 Weathered(vec3 color, vec2 texel, float scorch) {
  if (_RottenProgress > 0.0) {
    float patches = Blotches(texel, 57.0);
    color = Dye(color, _Zombie, 0.8 * Banded(_RottenProgress * (1.0 + patches), 6.0));
    color *= 1.0 - 0.4 * Banded(3.0 * (_RottenProgress * patches - 0.5), 2.0);
  }
  if (_BurnProgress > 0.0) scorch = max(scorch, _BurnProgress * (1.0 + 0.7 * Blotches(texel, 23.0)));
  color *= mix(vec3(1.0), vec3(0.8, 0.6, 0.48), Banded(2.5 * scorch, 4.0));
  return mix(color, kSoot * (0.6 + 2.5 * Luminance(color)), 0.85 * Banded(1.5 * scorch - 0.45, 4.0));
}

vec3 Tempered(vec3 color, vec2 texel) {
  float grain = Hash(texel + floor(_Seed));
  if (_Temperature < 0.0) {
    color = Dye(color, vec3(0.6, 0.78, 0.98), -0.7 * _Temperature);
    return mix(color, vec3(0.93, 0.97, 1.0), 0.6 * step(1.0 - 0.16 * _Temperature * _Temperature, grain));
  }
  float heat = _Temperature * (0.55 + 0.6 * Blotches(texel, 91.0));
  vec3 glow = mix(vec3(0.9, 0.12, 0.03), vec3(1.7, 0.75, 0.18), heat * heat) * (0.7 + 0.45 * Luminance(color));
  return mix(color, glow, Saturate(1.8 * heat));
}

// Premultiplied.
vec4 ShadeTexel(vec2 texel) {
  vec4 skin = ExactTexel(texel);
  if (skin.a <= 0.0) return vec4(0.0);
  vec2 nextLayer = vec2(round(SpriteSize().x) + kLayerGap, 0.0);
  vec4 flesh = ExactTexel(texel + nextLayer);
  vec4 bone = ExactTexel(texel + 2.0 * nextLayer);

  Injury injury = InjuryAt(texel);
  float erosion = _AcidProgress + _BurnProgress > 0.0 ? Erosion(texel) : 0.0;
  float depth = max(injury.depth, erosion);
  float charring = 0.75 * injury.scorch;

  vec4 color = skin;
  if (_Gore < 0.5) {
    // Dents and grime in place of wounds.
    color.rgb = Dye(color.rgb, injury.bruise.rgb, 0.6 * Banded(injury.bruise.a, 3.0));
    color.rgb *= 1.0 - 0.5 * Banded(0.4 * depth + 0.25 * injury.blood, 4.0);
  } else if (depth < kThroughSkin) {
    color.rgb = MarkedSkin(skin.rgb, injury, erosion);
  } else if (depth < kThroughFlesh) {
    color.rgb = mix(0.5 * _Color, flesh.rgb, flesh.a);
    color.rgb *= 1.0 - 0.35 * injury.shadow;
    color.rgb = mix(color.rgb, 0.35 * _Color, 0.6 * step(1.6, injury.depth));
  } else if (erosion >= kThroughFlesh) {
    color = bone;
  } else {
    color.rgb = mix(0.25 * _Color, Dye(bone.rgb, _Color, 0.2), bone.a);
  }
  color.rgb = Weathered(color.rgb, texel, charring);
  if (_Temperature != 0.0) color.rgb = Tempered(color.rgb, texel);

  // Current lights up the skeleton in flashes.
  float shock = Saturate(_ElectrocutionIntensity);
  float flash = step(1.0 - 0.6 * shock, Hash(vec2(floor(Time() * 20.0), 7.0))) * sqrt(shock);
  color.rgb = mix(color.rgb, mix(vec3(0.08, 0.2, 0.42), vec3(0.95, 1.15, 1.4), max(bone.a, 1.0 - _Gore)), flash);
  return vec4(color.rgb * color.a, color.a);
}

vec4 Shade() {
  float condition = _RottenProgress + _AcidProgress + _BurnProgress + _ElectrocutionIntensity + abs(_Temperature);
  if (_DamagePointCount == 0 && condition < 0.004) return Texel() * Color();

  // Texels are squares of one colour, blended only where a screen pixel straddles them.
  vec2 size = round(SpriteSize());
  vec2 position = QuadPosition() * size - 0.5;
  vec2 corner = floor(position);
  vec2 share = clamp((position - corner - 0.5) / min(QuadPixel() * size, 1.0) + 0.5, 0.0, 1.0);
  ivec2 first = ivec2(step(1.0, share));
  ivec2 count = ivec2(ceil(share)) - first + 1;

  vec4 sum = vec4(0.0);
  for (int i = 0; i < count.x * count.y; ++i) {
    vec2 side = vec2(first + ivec2(i % count.x, i / count.x));
    vec2 weight = mix(1.0 - share, share, side);
    sum += weight.x * weight.y * ShadeTexel(clamp(corner + side, vec2(0.0), size - 1.0));
  }
  return vec4(sum.rgb / max(sum.a, 1e-5), sum.a) * Color();
}
