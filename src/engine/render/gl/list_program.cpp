/*
 * Turns a game's shader into GLSL for both stages, compiles it, and hands it its uniforms before a
 * batch is drawn. PropertyCode writes the text that unpacks a record, Build sets it among the
 * engine's own GLSL, and BuildOrReport puts a magenta shader in place of one that fails. The
 * constructor stores locations in the order of the source's uniforms and Use walks that same
 * order, so Use needs a batch with the shader that the program was built from.
 */
#include "engine/render/gl/list_program.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/log.h"
#include "engine/render/gl/glsl.h"
#include "engine/render/material.h"

namespace engine::gl {
namespace {

/// So many vectors of a record are read once per corner and handed on; the rest, for each pixel.
constexpr int kMaxPassedVectors = 6;

/// The GLSL that carries a shader's properties from its record to variables of their own names.
struct PropertyCode {
  explicit PropertyCode(const ShaderSource& source) {
    const int vectors = static_cast<int>(source.record.size());
    for (int i = 0; i < vectors; ++i) {
      if (i < kMaxPassedVectors) {
        // Flat, because a record is the same at all corners of a shape and must not be
        // interpolated.
        varyings += fmt::format("flat VARYING vec4 vRecord{};\n", i);
        // This text and `read` end up inside a #define, so they must hold no line breaks.
        pass += fmt::format("vRecord{0} = Record(aDraw.x + {0}); ", i);
      } else {
        // A local with the same name as a varying would have, so components() need not know how a
        // vector arrived.
        read += fmt::format("vec4 vRecord{0} = Record(vDraw.x + {0}); ", i);
      }
    }
    for (const ShaderSource::Variable& property : source.properties) Add(property);
  }

  void Add(const ShaderSource::Variable& property) {
    const std::string_view name = property.name.Text(), type = property.TypeName();
    // Offsets count floats: 2 components at offset 6 become vRecord1.zw. They must lie within one
    // vector, since substr stops at w.
    const auto components = [&](int first, int count) {
      return fmt::format("vRecord{}.{}", first / 4, std::string_view("xyzw").substr(first % 4, count));
    };
    if (property.isArray) {
      // An array becomes a function, so shader code writes name(i). The record holds only its
      // start and length; the elements are records of their own, one vector for each.
      declarations += fmt::format(
          "int {0}Start, {0}Length;\n{1} {0}(int i) {{ return {1}(Record({0}Start + i)); }}\n", name, type);
      read += fmt::format("{0}Start = int({1}); {0}Length = int({2}); ", name, components(property.offset, 1),
                          components(property.offset + 1, 1));
    } else {
      declarations += Declare("", property);
      read += fmt::format("{} = {}({}); ", name, type, components(property.offset, property.components));
    }
  }

  std::string varyings;
  std::string declarations;
  std::string pass;
  std::string read;
};

Program Build(const ShaderSource& source, const DrawList::Batch& batch) {
  const PropertyCode properties(source);
  // A margin of 2 is written as 2.000000, since GLSL ES does not turn an int into a float by
  // itself.
  std::string shared = fmt::format(
      "#define RECORDS_PER_ROW {}\n#define MARGIN {:f}\n#define PASS_PROPERTIES {}\n#define READ_PROPERTIES "
      "{}\n",
      kRecordsPerRow, source.margin, properties.pass, properties.read);
  if (!batch.triangles) shared += "#define QUADS\n";
  if (batch.clip != DrawList::Clip::None)
    shared += fmt::format("#define MASKED {}\n", static_cast<int>(batch.clip));
  shared += glsl::kShared;
  shared += properties.varyings;

  std::string declarations = properties.declarations;
  for (const ShaderSource::Variable& uniform : source.uniforms) declarations += Declare("uniform", uniform);
  for (const Symbol texture : source.textures)
    declarations += fmt::format("uniform sampler2D {};\n", texture.Text());

  return Program(fmt::format("#define VARYING out\n{}{}", shared, glsl::kVertex),
                 fmt::format("#define VARYING in\n{}{}{}{}{}{}", shared, glsl::kLibrary, glsl::kFragmentHead,
                             declarations, source.code, glsl::kFragmentMain));
}

Program BuildOrReport(const DrawList::Batch& batch) {
  try {
    return Build(batch.shader->Source(), batch);
  } catch (const std::runtime_error& error) {
    LogError("The shader '{}' does not compile:\n{}", batch.shader->file.path, error.what());
    // Built for the same batch, so quads and masks still match what is drawn.
    return Build(Shader("vec4 Shade() { return vec4(1, 0, 1, 1); }").Source(), batch);
  }
}

}  // namespace

ListProgram::ListProgram(const DrawList::Batch& batch)
    : program(BuildOrReport(batch)),
      toPixelsLocation(program.Locate("uToPixels")),
      centreLocation(program.Locate("uCentre")) {
  const ShaderSource& source = batch.shader->Source();
  for (const ShaderSource::Variable& uniform : source.uniforms) {
    // The magenta shader lacks these uniforms and gives -1, which GL ignores, so the list keeps
    // its length.
    uniformLocations.push_back(program.Locate(uniform.name.Text()));
  }
  int unit = kFirstExtraUnit;
  for (const Symbol texture : source.textures) program.SetUnit(texture.Text(), unit++);
}

void ListProgram::Use(const DrawList::Batch& batch, const View& view) const {
  program.Use(view.pixelSize);
  const Vec2 right = view.right * view.pixelsPerUnit;
  // In columns, this takes a point's parts along the view's right and up: with right at (0, 10),
  // the point (0, 1) lands at (10, 0).
  const GLfloat toPixels[] = {right.x, -right.y, right.y, right.x};
  glUniformMatrix2fv(toPixelsLocation, 1, GL_FALSE, toPixels);
  glUniform2f(centreLocation, view.centre.x, view.centre.y);
  for (size_t i = 0; i < uniformLocations.size(); ++i) {
    SetUniform(uniformLocations[i], batch.shader->Source().uniforms[i], &batch.uniforms->values);
  }
}

}  // namespace engine::gl
