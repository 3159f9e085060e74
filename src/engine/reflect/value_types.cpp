// The descriptions and content notation of the engine's plain values.

#include <nlohmann/json.hpp>

#include "engine/base/guid.h"
#include "engine/base/symbol.h"
#include "engine/math/bounds.h"
#include "engine/math/curve.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"
#include "engine/scene/layer.h"

namespace engine {
namespace {

// Unwraps a parse result, or throws an error that quotes the JSON, such as `"abc" is not a GUID`.
template <class T>
T Parsed(std::optional<T> value, const Json& json, const char* what) {
  if (!value) throw ContentError(json.dump() + " is not " + what);
  return *value;
}

bool ReadColor(const Json& json, Color& color) {
  // Set before the elements are read, so that an array of three numbers gives an opaque colour
  // instead of keeping the alpha that was there.
  if (json.is_array()) color.a = 1;
  if (json.is_string()) color = Parsed(Color::FromHex(json.get<std::string>()), json, "a colour");
  return json.is_string();
}

/// A third value is allowed and ignored: tools may give a depth.
bool ReadVec2(const Json& json, Vec2& vector) {
  // The size is checked first, since the two reads below index the array directly.
  if (!json.is_array() || json.size() < 2 || json.size() > 3) return false;
  ReadJson(json[0], vector.x);
  ReadJson(json[1], vector.y);
  return true;
}

bool ReadCurve(const Json& json, Curve& curve) {
  if (json.is_object()) return false;
  // Resets smooth and wrap too: the short forms below give only keys, and nothing of the previous
  // curve may remain.
  curve = {};
  if (json.is_number())
    curve = Curve::Constant(json.get<float>());
  else
    ReadJson(json, curve.keys);
  return true;
}

bool ReadGradient(const Json& json, Gradient& gradient) {
  if (json.is_object()) return false;
  gradient.keys.resize(1);
  // `[1, 0.5, 0]` begins with a number and is one colour, while a list that begins with an array
  // or object is a list of keys. The emptiness test must come first, because front() of an empty
  // array is undefined.
  if (json.is_string() || (!json.empty() && json.front().is_number()))
    ReadJson(json, gradient.keys[0].color);
  else
    ReadJson(json, gradient.keys);
  return true;
}

// Takes "All", a list of layers, or an object whose one entry is allExcept. `{"allExcept":
// ["UI"]}` reads UI into `left` and inverts it, which leaves every layer but UI.
bool ReadLayerMask(const Json& json, LayerMask& mask) {
  if (json.is_object()) {
    const auto excepted = json.find("allExcept");
    if (excepted == json.end() || json.size() != 1) return false;
    LayerMask left;
    ReadLayerMask(*excepted, left);
    mask = ~left;
    return true;
  }
  mask = json == "All" ? LayerMask::All() : LayerMask{};
  if (json == "All") return true;
  std::vector<Layer> layers;
  ReadJson(json, layers);
  // Starting from no layers, an empty list gives an empty mask, and a layer named twice changes
  // nothing.
  for (Layer layer : layers) mask = mask | layer;
  return true;
}

// Text is the only form accepted: get throws on any other kind of JSON, and Parsed on text that is
// no GUID.
bool ReadGuid(const Json& json, Guid& guid) {
  guid = Parsed(Guid::Parse(json.get<std::string>()), json, "a GUID");
  return true;
}
void WriteGuid(const Guid& guid, Json& json) { json = guid.ToString(); }

bool ReadSymbol(const Json& json, Symbol& symbol) {
  symbol = Symbol(json.get<std::string>());
  return true;
}
void WriteSymbol(const Symbol& symbol, Json& json) { json = symbol.Text(); }

}  // namespace

STRUCT(Vec2) {
  type.Saved(FIELDS(x, y));
  type.AsArray();
  type.ReadsWith<ReadVec2>();
}

STRUCT(Vec2i) {
  type.Saved(FIELDS(x, y));
  type.AsArray();
}

STRUCT(Vec3) {
  type.Saved(FIELDS(x, y, z));
  type.AsArray();
}

STRUCT(Vec4) {
  type.Saved(FIELDS(x, y, z, w));
  type.AsArray();
}

// Alpha stands last, which lets ReadColor treat it as the optional element of an array.
STRUCT(Color) {
  type.Saved(FIELDS(r, g, b, a));
  type.AsArray();
  type.ReadsWith<ReadColor>();
}

STRUCT(Bounds) {
  type.Saved(FIELDS(min, max));
  type.AsArray();
}

ENUM(Curve::Wrap, Clamp, Loop, PingPong);

STRUCT(Curve::Key) {
  type.Saved(FIELDS(time, value));
  type.AsArray();
}

STRUCT(Curve) {
  type.Saved(FIELDS(keys, smooth, wrap));
  type.ReadsWith<ReadCurve>();
}

STRUCT(Gradient::Key) {
  type.Saved(FIELDS(time, color));
  type.AsArray();
}

STRUCT(Gradient) {
  type.Saved(FIELDS(keys));
  type.ReadsWith<ReadGradient>();
}

ENUM(Layer, Default, Water, UI, Objects, Debris, Bounds, CollidingDebris, ScreenUI, Portal, Lights, Outlines,
     Thumbnail, Fields);

STRUCT(LayerMask) {
  type.Saved(FIELDS(bits));
  type.ReadsWith<ReadLayerMask>();
}

STRUCT(Guid) {
  type.Saved(FIELDS(bytes));
  type.ReadsWith<ReadGuid>();
  type.WritesWith<WriteGuid>();
}

// No fields are listed, so the text that this pair of functions exchanges is the symbol's whole
// saved form.
STRUCT(Symbol) {
  type.ReadsWith<ReadSymbol>();
  type.WritesWith<WriteSymbol>();
}

}  // namespace engine
