#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/symbol.h"
#include "engine/math/vector.h"

namespace engine {

/// The text of a shader, taken apart into plain GLSL and the values that it asks to be given.
struct ShaderSource {
  static constexpr int kMaxTextures = 4;

  struct Variable {
    Symbol name;
    int components = 1;  // 1 for a float or an int, up to 4 for a vec4
    bool isInteger = false;
    bool isArray = false;
    Vec4 initial;
    /// Where a property lies in a record, in floats. An array lies there as its start and its length.
    int offset = 0;

    std::string_view TypeName() const;
  };

  /// Adds one file's text. Throws, naming the line, at a declaration that it cannot read.
  void Append(std::string_view text);

  /// With the declarations below blanked out, so that line numbers still hold.
  std::string code;
  std::vector<Variable> properties;
  std::vector<Variable> uniforms;
  std::vector<Symbol> textures;
  /// The properties' initial values, packed.
  std::vector<Vec4> record;
  /// Screen pixels by which each quad grows on every side.
  float margin = 0;
};

}  // namespace engine
