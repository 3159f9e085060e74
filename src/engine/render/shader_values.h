#pragma once

#include <span>
#include <vector>

#include "engine/base/symbol.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/reflect/asset.h"

namespace engine {

class Sprite;
class Texture;

/// Values for a shader, by the names that it declares; others are ignored. Make a Symbol once and keep it.
/// Setting a value again allocates nothing. In content: `{"_Glow": 2, "_Tint": "#ff8000", "_Offset": [1, 0],
/// "_Noise": "Textures/Noise"}`.
class ShaderValues {
 public:
  /// Also sets an int.
  void SetFloat(Symbol name, float value) { SetVector(name, Vec4(value, 0, 0, 0)); }
  void SetColor(Symbol name, Color value) { SetVector(name, Vec4(value.r, value.g, value.b, value.a)); }
  void SetVector(Symbol name, Vec2 value) { SetVector(name, Vec4(value, 0, 0)); }
  void SetVector(Symbol name, Vec4 value);
  /// The elements are copied at each drawing: pass only those in use.
  void SetArray(Symbol name, std::span<const Vec4> elements);
  void SetArray(Symbol name, std::span<const float> elements);
  void SetTexture(Symbol name, Asset<Texture> texture);
  /// Sets the sprite's texture, and its place there as the vector of the same name followed by "Rect".
  void SetSprite(Symbol name, const Sprite& sprite);
  void Clear();

  /// These give zero, or nothing, for what was never set.
  float GetFloat(Symbol name) const { return GetVector(name).x; }
  Color GetColor(Symbol name) const;
  Vec4 GetVector(Symbol name) const;
  Asset<Texture> GetTexture(Symbol name) const;

  /// Null for what was never set.
  const Vec4* FindVector(Symbol name) const;
  const std::vector<Vec4>* FindArray(Symbol name) const;
  const Texture* FindTexture(Symbol name) const;

 private:
  struct Number {
    Symbol name;
    Vec4 value;
  };
  struct Array {
    Symbol name;
    std::vector<Vec4> value;
  };
  struct NamedTexture {
    Symbol name;
    Asset<Texture> value;
  };

  std::vector<Number> numbers;
  std::vector<Array> arrays;
  std::vector<NamedTexture> textures;
};

}  // namespace engine
