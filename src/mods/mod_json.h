#pragma once

// Mods' JSON files: `ModAPI::SerialiseJSON` and `ModAPI::DeserialiseJSON`, and the engine's value types in
// the JSON library's terms. A mod's own record says which members it writes with the library's
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE (or its own `to_json` and `from_json` for `nlohmann::json`). Members
// come out in alphabetical order.
//
// Vectors and colours are arrays, as in the game's content: [x, y], [x, y, z], [r, g, b, a]. A box is
// {"min": [x, y], "max": [x, y]}. What `SerialiseJSON` writes, `DeserialiseJSON` reads back.

#include <nlohmann/json.hpp>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "mods/mod_api.h"

namespace engine {

template <class BasicJson, Number T>
requires nlohmann::detail::is_basic_json<BasicJson>::value void to_json(BasicJson& json,
                                                                        const Pair<T>& value) {
  json = {value.x, value.y};
}
template <class BasicJson, Number T>
requires nlohmann::detail::is_basic_json<BasicJson>::value void from_json(const BasicJson& json,
                                                                          Pair<T>& value) {
  value = {json.at(0).template get<T>(), json.at(1).template get<T>()};
}

template <class BasicJson>
requires nlohmann::detail::is_basic_json<BasicJson>::value void to_json(BasicJson& json, const Vec3& value) {
  json = {value.x, value.y, value.z};
}
template <class BasicJson>
requires nlohmann::detail::is_basic_json<BasicJson>::value void from_json(const BasicJson& json,
                                                                          Vec3& value) {
  value = {json.at(0).template get<float>(), json.at(1).template get<float>(),
           json.at(2).template get<float>()};
}

template <class BasicJson>
requires nlohmann::detail::is_basic_json<BasicJson>::value void to_json(BasicJson& json, const Vec4& value) {
  json = {value.x, value.y, value.z, value.w};
}
template <class BasicJson>
requires nlohmann::detail::is_basic_json<BasicJson>::value void from_json(const BasicJson& json,
                                                                          Vec4& value) {
  value = {json.at(0).template get<float>(), json.at(1).template get<float>(),
           json.at(2).template get<float>(), json.at(3).template get<float>()};
}

template <class BasicJson>
requires nlohmann::detail::is_basic_json<BasicJson>::value void to_json(BasicJson& json, const Color& value) {
  json = {value.r, value.g, value.b, value.a};
}
/// Alpha may be left out.
template <class BasicJson>
requires nlohmann::detail::is_basic_json<BasicJson>::value void from_json(const BasicJson& json,
                                                                          Color& value) {
  value = {json.at(0).template get<float>(), json.at(1).template get<float>(),
           json.at(2).template get<float>(), json.size() > 3 ? json.at(3).template get<float>() : 1.0f};
}

template <class BasicJson>
requires nlohmann::detail::is_basic_json<BasicJson>::value void to_json(BasicJson& json,
                                                                        const Bounds& value) {
  json = {{"min", value.min}, {"max", value.max}};
}
template <class BasicJson>
requires nlohmann::detail::is_basic_json<BasicJson>::value void from_json(const BasicJson& json,
                                                                          Bounds& value) {
  value = {json.at("min").template get<Vec2>(), json.at("max").template get<Vec2>()};
}

}  // namespace engine

namespace game {

template <class T>
void ModAPI::SerialiseJSON(const T& value, std::string_view path) {
  CheckJsonExtension(path);
  if constexpr (requires {
                  value == nullptr;
                  *value;
                }) {
    if (value == nullptr) throw std::invalid_argument("obj cannot be null");
    WriteJsonFile(nlohmann::json(*value), path);
  } else {
    WriteJsonFile(nlohmann::json(value), path);
  }
}

template <class T>
T ModAPI::DeserialiseJSON(std::string_view path) {
  CheckJsonExtension(path);
  return ReadJsonFile(path).template get<T>();
}

}  // namespace game
