#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/gl/handle.h"
#include "engine/render/shader_source.h"

namespace engine {
class ShaderValues;
class Texture;
}  // namespace engine

namespace engine::gl {

/// The texture units, the same in every program.
enum Unit {
  kTextureUnit,
  kRecordsUnit,
  kMaskUnit,
  kBloomUnit = kMaskUnit,
  kSmallerBloomUnit,
  kFirstExtraUnit
};

/// A linked pair of shaders, with the places of the uniforms that all of ours share.
class Program {
 public:
  /// Takes GLSL without its version and precision lines. Throws the compiler's complaints.
  Program(std::string_view vertex, std::string_view fragment);

  /// Also sets the time and the size of the target.
  void Use(Vec2 targetSize) const;
  GLint Locate(std::string_view uniform) const;
  void SetUnit(std::string_view sampler, int unit) const;

 private:
  Handle handle;
  GLint targetSizeLocation;
  GLint timeLocation;
};

/// Sets a uniform of the program in use, from `values`, else the globals, else its initial value.
void SetUniform(GLint location, const ShaderSource::Variable& variable, const ShaderValues* values);
/// Declares the variable, which is no array, with a qualifier such as "uniform".
std::string Declare(std::string_view qualifier, const ShaderSource::Variable& variable);

}  // namespace engine::gl
