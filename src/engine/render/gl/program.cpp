/*
 * Compiles and links pairs of shaders, and sets the uniforms and texture units that they have in
 * common. The constructor fixes the units once, as a program remembers them, while Use must run
 * before each round of SetUniform, since GL sets uniforms on the program in use. Building a
 * program or calling SetUnit changes which one that is.
 */
#include "engine/render/gl/program.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/scene/time.h"

namespace engine::gl {
namespace {

constexpr std::string_view kHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
constexpr GLsizei kLongestComplaint = 2000;

void Attach(GLuint program, GLenum stage, std::string_view code) {
  const GLuint shader = glCreateShader(stage);
  // The header is a piece of its own because #version has to come first. Lengths are given, as a
  // string_view need not end in a null.
  const GLchar* pieces[] = {kHeader.data(), code.data()};
  const GLint lengths[] = {static_cast<GLint>(kHeader.size()), static_cast<GLint>(code.size())};
  glShaderSource(shader, 2, pieces, lengths);
  glCompileShader(shader);
  glAttachShader(program, shader);

  GLint compiled = GL_FALSE;
  GLchar complaint[kLongestComplaint] = "";
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  glGetShaderInfoLog(shader, kLongestComplaint, nullptr, complaint);
  glDeleteShader(shader);  // takes effect when the program goes
  // The shader is already marked for deletion, and the handle, a finished member of Program, is
  // destroyed when this leaves the constructor.
  if (!compiled) throw std::runtime_error(complaint);
}

}  // namespace

Program::Program(std::string_view vertex, std::string_view fragment) : handle(Handle::Kind::Program) {
  Attach(handle.Get(), GL_VERTEX_SHADER, vertex);
  Attach(handle.Get(), GL_FRAGMENT_SHADER, fragment);
  glLinkProgram(handle.Get());
  GLint linked = GL_FALSE;
  glGetProgramiv(handle.Get(), GL_LINK_STATUS, &linked);
  if (!linked) {
    GLchar complaint[kLongestComplaint] = "";
    glGetProgramInfoLog(handle.Get(), kLongestComplaint, nullptr, complaint);
    throw std::runtime_error(complaint);
  }

  targetSizeLocation = Locate("uTargetSize");
  timeLocation = Locate("uTime");
  // A sampler that the program lacks has location -1, which GL ignores, so one list serves them
  // all. uMask and uBloom share a unit, so a program can read only one of them.
  SetUnit("uTexture", kTextureUnit);
  SetUnit("uRecords", kRecordsUnit);
  SetUnit("uMask", kMaskUnit);
  SetUnit("uBloom", kBloomUnit);
  SetUnit("uSmallerBloom", kSmallerBloomUnit);
}

void Program::Use(Vec2 targetSize) const {
  glUseProgram(handle.Get());
  glUniform2f(targetSizeLocation, targetSize.x, targetSize.y);
  glUniform2f(timeLocation, Time::Now(), Time::RealNow());
}

GLint Program::Locate(std::string_view uniform) const {
  // The copy supplies the final null that GL needs and a string_view may lack.
  return glGetUniformLocation(handle.Get(), std::string(uniform).c_str());
}

void Program::SetUnit(std::string_view sampler, int unit) const {
  glUseProgram(handle.Get());
  glUniform1i(Locate(sampler), unit);
}

void SetUniform(GLint location, const ShaderSource::Variable& variable, const ShaderValues* values) {
  const Vec4* value = values ? values->FindVector(variable.name) : nullptr;
  if (!value) value = Shader::Globals().FindVector(variable.name);
  if (!value) value = &variable.initial;

  // Integers are kept as floats too, and a fraction is cut off: 2.9 becomes 2. GL refuses a float
  // call for an int uniform.
  if (variable.isInteger) return glUniform1i(location, static_cast<GLint>(value->x));
  switch (variable.components) {
    case 1: return glUniform1fv(location, 1, &value->x);
    case 2: return glUniform2fv(location, 1, &value->x);
    case 3: return glUniform3fv(location, 1, &value->x);
    default: return glUniform4fv(location, 1, &value->x);
  }
}

std::string Declare(std::string_view qualifier, const ShaderSource::Variable& variable) {
  return fmt::format("{} {} {};\n", qualifier, variable.TypeName(), variable.name.Text());
}

}  // namespace engine::gl
