/*
 * Splits shader text into GLSL and declarations. Append takes a line at a time: Words cuts it up,
 * ReadDeclaration files it as a property, uniform, texture or margin, and what it does not
 * recognise stays in `code`. After each file PackProperties lays out all properties read so far,
 * so Append can be called repeatedly on one source.
 */
#include "engine/render/shader_source.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

// The place in this list plus one is the number of components, which ReadVariable and TypeName
// both rely on.
constexpr std::array<std::string_view, 4> kFloatTypes = {"float", "vec2", "vec3", "vec4"};

/// Names, numbers and "[]"; other punctuation only separates them.
std::vector<std::string_view> Words(std::string_view line) {
  // `property vec2 _Offset = vec2(1, 0);` becomes property, vec2, _Offset, vec2, 1, 0.
  constexpr std::string_view kSeparators = " \t\r=(),;";
  line = line.substr(0, line.find("//"));
  std::vector<std::string_view> words;
  for (size_t start = 0; (start = line.find_first_not_of(kSeparators, start)) != line.npos;) {
    // A bracket also ends a word, so `_Points[]` gives `_Points` and `[]`. The search for it
    // starts one further on, or a word that begins with a bracket would be empty and the loop
    // would never advance.
    const size_t end =
        std::min({line.find_first_of(kSeparators, start), line.find('[', start + 1), line.size()});
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

float ReadNumber(std::string_view word) {
  float number = 0;
  const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
  // The whole word must be used up: `1.0f` is refused because the f is left over.
  if (error != std::errc() || end != word.end())
    throw std::runtime_error(fmt::format("'{}' is not a number", word));
  return number;
}

/// Reads `TYPE NAME`, then either `[]`, a number, or `TYPE` and one number or one for each component.
ShaderSource::Variable ReadVariable(std::span<const std::string_view> words) {
  if (words.size() < 2) throw std::runtime_error("expected a type and a name");
  ShaderSource::Variable variable{.name = Symbol(words[1]), .isInteger = words[0] == "int"};
  if (!variable.isInteger) {
    const auto type = std::find(kFloatTypes.begin(), kFloatTypes.end(), words[0]);
    if (type == kFloatTypes.end())
      throw std::runtime_error(fmt::format("values cannot be of type '{}'", words[0]));
    variable.components = 1 + static_cast<int>(type - kFloatTypes.begin());
  }

  auto rest = words.subspan(2);
  variable.isArray = rest.size() == 1 && rest[0] == "[]";
  if (rest.empty() || variable.isArray) return variable;
  // Drops the constructor's name, so that `vec2(1, 0)` and plain `1, 0` read alike.
  if (rest[0] == words[0]) rest = rest.subspan(1);
  // A single number fills every component: `vec3 _Glow = 0.5` starts as 0.5, 0.5, 0.5. Two numbers
  // for a vec3 are refused.
  if (rest.size() != 1 && std::ssize(rest) != variable.components) {
    throw std::runtime_error(fmt::format("the initial value does not fit a {}", words[0]));
  }
  for (int i = 0; i < variable.components; ++i)
    variable.initial[i] = ReadNumber(rest[rest.size() == 1 ? 0 : i]);
  return variable;
}

/// False for a line of ordinary GLSL.
bool ReadDeclaration(std::span<const std::string_view> words, ShaderSource& source) {
  if (words.size() < 2) return false;
  if (words[0] == "property") {
    source.properties.push_back(ReadVariable(words.subspan(1)));
  } else if (words[0] == "uniform" && words[1] == "sampler2D" && words.size() == 3) {
    source.textures.emplace_back(words[2]);
    if (source.textures.size() > ShaderSource::kMaxTextures) throw std::runtime_error("too many textures");
  } else if (words[0] == "uniform") {
    source.uniforms.push_back(ReadVariable(words.subspan(1)));
    if (source.uniforms.back().isArray) throw std::runtime_error("only a property can be an array");
  } else if (words[0] == "#pragma" && words[1] == "margin" && words.size() == 3) {
    source.margin = ReadNumber(words[2]);
  } else {
    return false;
  }
  return true;
}

/// Gives each property the first place where it fits within one vector.
void PackProperties(ShaderSource& source) {
  // Starts afresh, since earlier files' properties are packed again. They keep their offsets,
  // because they come first and each takes the first gap that fits.
  source.record.clear();
  std::vector<int> filled;
  for (ShaderSource::Variable& property : source.properties) {
    const int size = property.isArray ? 2 : property.components;
    // A vec3, a vec2 and a float get the offsets 0, 4 and 3: the vec2 does not fit behind the vec3
    // and opens a second vector, and the float goes back to fill the first.
    const auto room = std::find_if(filled.begin(), filled.end(), [&](int used) { return used + size <= 4; });
    const int slot = static_cast<int>(room - filled.begin());
    if (room == filled.end()) {
      filled.push_back(0);
      source.record.emplace_back();
    }
    property.offset = slot * 4 + filled[slot];
    for (int i = 0; i < size; ++i) source.record[slot][filled[slot]++] = property.initial[i];
  }
}

}  // namespace

std::string_view ShaderSource::Variable::TypeName() const {
  return isInteger ? "int" : kFloatTypes[components - 1];
}

void ShaderSource::Append(std::string_view text) {
  // Makes the GLSL compiler count anew for each file, so that its messages fit the file and not
  // the joined text.
  code += "#line 1\n";
  for (int number = 1; !text.empty(); ++number) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // Takes the line break too, except after a last line that has none, where there is nothing
    // more to remove.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    try {
      // A declaration leaves an empty line behind, as the break below is added either way.
      if (!ReadDeclaration(Words(line), *this)) code += line;
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
    }
    code += '\n';
  }
  PackProperties(*this);
}

}  // namespace engine
