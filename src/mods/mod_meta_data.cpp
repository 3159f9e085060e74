/*
 * Turns a mod's JSON text into a `ModMetaData` and back. `Parse` walks the members of the
 * document, lowercases each key and hands the value to a converter for texts, lists or truth
 * values, which either yields the field's type or throws with the key as it was written. `ToJson`
 * writes the same twelve fields that `Parse` knows, so its output can be read back.
 */
#include "mods/mod_meta_data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/render/text/utf8.h"

namespace game {

namespace utf8 = engine::utf8;
namespace {

using Json = nlohmann::ordered_json;

/// What a text field accepts: a text, or a number or truth value in its written form.
std::optional<std::string> TextOf(const Json& value, std::string_view key) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  // The number has been parsed before it is written out again, so a version given as 1.5 becomes
  // "1.5", but 1.10 becomes "1.1".
  if (value.is_number()) return value.dump();
  throw std::invalid_argument(fmt::format("\"{}\" must be a text", key));
}

// Null becomes an empty text: `"Name": null` replaces the default "Mod" with "", while a missing
// key leaves "Mod" in place.
std::string PlainTextOf(const Json& value, std::string_view key) { return TextOf(value, key).value_or(""); }

std::vector<std::string> TextsOf(const Json& value, std::string_view key) {
  if (value.is_null()) return {};
  if (!value.is_array()) throw std::invalid_argument(fmt::format("\"{}\" must be a list of texts", key));
  std::vector<std::string> texts;
  // A null element stays in the list as an empty text, and one element of a wrong kind throws away
  // the whole list.
  for (const Json& element : value) texts.push_back(PlainTextOf(element, key));
  return texts;
}

bool TruthOf(const Json& value, std::string_view key) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) {
    // Lowercased so that "True" and "FALSE" are accepted too; other words, such as "yes", fall
    // through to the throw.
    const std::string text = utf8::ToLower(value.get<std::string>());
    if (text == "true" || text == "false") return text == "true";
  }
  // Null ends here as well, unlike in the text and list converters, so `"Active": null` is
  // refused.
  throw std::invalid_argument(fmt::format("\"{}\" must be true or false", key));
}

Json BlankIsNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

}  // namespace

std::string ModMetaData::GetUniqueName() const {
  const std::string creator =
      utf8::IsBlank(CreatorUGCIdentity) ? "local" : utf8::Normalize(CreatorUGCIdentity);
  return fmt::format("{}-{}-{}", utf8::Normalize(Author), utf8::Normalize(Name), creator);
}

ModMetaData ModMetaData::Parse(std::string_view text) {
  const Json json = Json::parse(text);
  if (!json.is_object()) throw std::invalid_argument("A mod's metadata must be a JSON object");
  ModMetaData mod;
  for (const auto& [key, value] : json.items()) {
    // Unknown keys match no branch and are ignored. If two keys differ only in case, such as
    // "Name" and "name", the later one in the document wins.
    const std::string name = utf8::ToLower(key);
    if (name == "name")
      mod.Name = PlainTextOf(value, key);
    else if (name == "author")
      mod.Author = PlainTextOf(value, key);
    else if (name == "description")
      mod.Description = PlainTextOf(value, key);
    else if (name == "modversion")
      mod.ModVersion = PlainTextOf(value, key);
    else if (name == "gameversion")
      mod.GameVersion = PlainTextOf(value, key);
    else if (name == "thumbnailpath")
      mod.ThumbnailPath = PlainTextOf(value, key);
    else if (name == "entrypoint")
      mod.EntryPoint = PlainTextOf(value, key);
    else if (name == "tags")
      mod.Tags = TextsOf(value, key);
    else if (name == "scripts")
      mod.Scripts = TextsOf(value, key);
    else if (name == "active")
      mod.Active = TruthOf(value, key);
    else if (name == "ugcidentity")
      mod.UGCIdentity = PlainTextOf(value, key);
    else if (name == "creatorugcidentity")
      mod.CreatorUGCIdentity = PlainTextOf(value, key);
  }
  return mod;
}

std::string ModMetaData::ToJson() const {
  // `Json` is the ordered variant, so the members are written in the order of these assignments;
  // the plain one would sort them by name.
  Json json = Json::object();
  json["Name"] = Name;
  json["Author"] = Author;
  json["Description"] = Description;
  json["ModVersion"] = ModVersion;
  json["GameVersion"] = GameVersion;
  json["ThumbnailPath"] = ThumbnailPath;
  json["EntryPoint"] = EntryPoint;
  json["Tags"] = Tags;
  json["Scripts"] = Scripts;
  json["Active"] = Active;
  // Null is read back by `Parse` as an empty text, so the field survives the round trip.
  json["UGCIdentity"] = BlankIsNull(UGCIdentity);
  json["CreatorUGCIdentity"] = BlankIsNull(CreatorUGCIdentity);
  return json.dump(2);
}

}  // namespace game
