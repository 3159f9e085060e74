/*
 * Puts a shader together from its files and gives it an id and a rank. OnLoaded feeds the includes
 * and then the shader's own file to one ShaderSource. The plain shader and the global values are
 * shared through services.
 */
#include "engine/render/shader.h"

#include <filesystem>

#include "engine/base/service.h"
#include "engine/platform/files.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"

namespace engine {
namespace {

int lastId = 0;

struct PlainShader {
  Shader shader{"vec4 Shade() { return Texel() * Color(); }"};
};

struct GlobalValues {
  ShaderValues values;
};

/// Taken from the file's name, so that the picture does not depend on the order of loading.
uint16_t RankOf(const FilePath& file) {
  // Multiplies by 31 and adds each byte: a file named "ab" gives 97 * 31 + 98 = 3105, so rank
  // 3106. The result lies in 1 to 65521, which fits 16 bits and leaves 0 to shaders made from
  // text, the plain one among them. Two names can share a rank.
  unsigned hash = 0;
  for (const unsigned char letter : std::filesystem::path(file.path).filename().string())
    hash = hash * 31 + letter;
  return static_cast<uint16_t>(1 + hash % 0xfff1);
}

}  // namespace

ASSET(Shader) { type.Authored(FIELDS(file, includes)); }
ENUM(BlendMode, Alpha, Additive, Multiply, Premultiplied);
ASSET(Material) { type.Authored(FIELDS(shader, blend, texture, values, coversLettering)); }

Shader::Shader() : id(++lastId) {}

Shader::Shader(std::string_view text) : Shader() { source.Append(text); }

void Shader::OnLoaded() {
  const auto append = [this](const FilePath& part) {
    try {
      source.Append(ReadFile(part.path));
    } catch (const std::runtime_error& error) {
      // Adds the path, since the source's own errors tell only the line, and the includes each
      // count their lines from 1.
      throw ContentError(part.path + ": " + error.what());
    }
  };
  // GLSL needs a thing declared before its use, so the shared parts go first.
  for (const FilePath& include : includes) append(include);
  append(file);
  rank = RankOf(file);
}

const Shader& Shader::Plain() { return Service<PlainShader>().shader; }

ShaderValues& Shader::Globals() { return Service<GlobalValues>().values; }

}  // namespace engine
