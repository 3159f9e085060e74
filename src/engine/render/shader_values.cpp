/*
 * Keeps shader values in three separate lists, for numbers, arrays and textures, each searched
 * from the front by name. Setters overwrite the entry of that name or append one, so a name occurs
 * at most once in a list, though it can stand in several lists. Content comes in through
 * ReadValues, which picks the setter by the form of each JSON value.
 */
#include "engine/render/shader_values.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// The return type follows the list: a const list gives a pointer to const, so one function serves
// setters and getters.
template <class Entries>
auto Find(Entries& entries, Symbol name) -> decltype(&entries[0].value) {
  for (auto& entry : entries) {
    if (entry.name == name) return &entry.value;
  }
  return nullptr;
}

// The reference holds only until the list next grows or is cleared, so callers use it at once.
template <class Entries>
auto& FindOrAdd(Entries& entries, Symbol name) {
  if (auto* value = Find(entries, name)) return *value;
  return entries.emplace_back(typename Entries::value_type{name}).value;
}

void ReadValue(const Json& json, Symbol name, ShaderValues& values) {
  if (json.is_number()) return values.SetFloat(name, json.get<float>());
  if (json.is_array() && json.size() >= 2 && json.size() <= 4) {
    // Components that are not given keep these: [1, 0] becomes (1, 0, 0, 1), and three numbers get
    // a fourth of 1.
    Vec4 vector(0, 0, 0, 1);
    for (size_t i = 0; i < json.size(); ++i) ReadJson(json[i], vector[static_cast<int>(i)]);
    return values.SetVector(name, vector);
  }
  if (!json.is_string()) throw ContentError("expected a number, a vector, a colour, a texture or a sprite");

  const std::string& text = json.get_ref<const std::string&>();
  // A leading # is always taken as a colour and never looked up as an asset. A texture is tried
  // before a sprite, so it wins where both have the name.
  if (text.starts_with('#')) {
    Color color;
    ReadJson(json, color);
    values.SetColor(name, color);
  } else if (const Asset<Texture> texture = Load<Texture>(text)) {
    values.SetTexture(name, texture);
  } else if (const Asset<Sprite> sprite = Load<Sprite>(text)) {
    values.SetSprite(name, *sprite);
  } else {
    throw ContentError("there is no texture or sprite \"" + text + "\"");
  }
}

bool ReadValues(const Json& json, ShaderValues& values) {
  if (!json.is_object()) throw ContentError("expected an object of shader values");
  for (const auto& entry : json.items()) {
    Within(entry.key(), [&] { ReadValue(entry.value(), Symbol(entry.key()), values); });
  }
  return true;
}

}  // namespace

STRUCT(ShaderValues) { type.ReadsWith<ReadValues>(); }

void ShaderValues::SetVector(Symbol name, Vec4 value) { FindOrAdd(numbers, name) = value; }

void ShaderValues::SetArray(Symbol name, std::span<const Vec4> elements) {
  // Assigning reuses the memory of the array set before, if it is large enough.
  FindOrAdd(arrays, name).assign(elements.begin(), elements.end());
}

void ShaderValues::SetArray(Symbol name, std::span<const float> elements) {
  std::vector<Vec4>& array = FindOrAdd(arrays, name);
  array.clear();
  // Each number takes a whole vector and lies in its x: 2 and 5 become (2, 0, 0, 0) and (5, 0, 0,
  // 0).
  for (const float element : elements) array.emplace_back(element, 0, 0, 0);
}

void ShaderValues::SetTexture(Symbol name, Asset<Texture> texture) {
  FindOrAdd(textures, name) = std::move(texture);
}

void ShaderValues::SetSprite(Symbol name, const Sprite& sprite) {
  SetTexture(name, sprite.texture);
  // For `_Mask` this sets the vector `_MaskRect`. The sprite itself is not kept, so a later change
  // to it needs another call. The joined name is built anew each time.
  SetVector(Symbol(name.Text() + "Rect"), sprite.Uv());
}

void ShaderValues::Clear() {
  // The lists keep their own memory, but the arrays in them are destroyed, so setting one again
  // allocates.
  numbers.clear();
  arrays.clear();
  textures.clear();
}

Color ShaderValues::GetColor(Symbol name) const {
  const Vec4 value = GetVector(name);
  return {value.x, value.y, value.z, value.w};
}

Vec4 ShaderValues::GetVector(Symbol name) const {
  const Vec4* value = FindVector(name);
  // A value set to zero looks the same as one never set; FindVector tells them apart.
  return value ? *value : Vec4(0);
}

Asset<Texture> ShaderValues::GetTexture(Symbol name) const {
  const Asset<Texture>* texture = Find(textures, name);
  return texture ? *texture : Asset<Texture>();
}

// Points into the list, so adding another number or clearing can leave it dangling.
const Vec4* ShaderValues::FindVector(Symbol name) const { return Find(numbers, name); }

const std::vector<Vec4>* ShaderValues::FindArray(Symbol name) const { return Find(arrays, name); }

const Texture* ShaderValues::FindTexture(Symbol name) const {
  const Asset<Texture>* texture = Find(textures, name);
  return texture ? texture->Get() : nullptr;
}

}  // namespace engine
