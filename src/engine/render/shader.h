#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/reflect/asset.h"
#include "engine/render/shader_source.h"

namespace engine {

class ShaderValues;

/// A piece of GLSL that colours pixels; docs/rendering.md says how to write one. It is compiled when first
/// drawn with, and if that fails the error is logged and it draws magenta.
class Shader : public Resource {
 public:
  Shader();
  /// Throws at a declaration that cannot be read.
  explicit Shader(std::string_view text);

  FilePath file;
  /// Read before `file`: what several shaders share.
  std::vector<FilePath> includes;

  /// Draws the texture times the colour.
  static const Shader& Plain();
  /// What a `uniform` holds when the material does not set it.
  static ShaderValues& Globals();

  const ShaderSource& Source() const { return source; }
  /// Differs between any two shaders of a run.
  int Id() const { return id; }
  /// Decides between renderers of equal sorting order, so that those with one shader are drawn together.
  /// The plain shader comes first.
  uint16_t Rank() const { return rank; }

  void OnLoaded() override;

 private:
  ShaderSource source;
  int id;
  uint16_t rank = 0;
};

}  // namespace engine
