#pragma once

#include <utility>

#include <GLES3/gl3.h>

namespace engine::gl {

/// Owns one of the context's objects. Making one makes the context.
class Handle {
 public:
  enum class Kind { Texture, Framebuffer, Buffer, VertexArray, Program };

  Handle() = default;
  explicit Handle(Kind kind);
  Handle(Handle&& other) noexcept { *this = std::move(other); }
  Handle& operator=(Handle&& other) noexcept;
  ~Handle();

  explicit operator bool() const { return name != 0; }
  GLuint Get() const { return name; }

 private:
  Kind kind = Kind::Texture;
  GLuint name = 0;
};

}  // namespace engine::gl
