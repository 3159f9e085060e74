/*
 * Owns one OpenGL object: the constructor creates it by kind and the destructor deletes it by the
 * same kind.
 */
#include "engine/render/gl/handle.h"

#include "engine/platform/window.h"

namespace engine::gl {

Handle::Handle(Kind kind) : kind(kind) {
  window::RequireGraphics();
  switch (kind) {
    case Kind::Texture: glGenTextures(1, &name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::Buffer: glGenBuffers(1, &name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case Kind::Program: name = glCreateProgram(); break;
  }
}

// Swapping gives this handle's old object to the other, whose destructor then deletes it, so none
// leaks or is deleted twice.
Handle& Handle::operator=(Handle&& other) noexcept {
  std::swap(kind, other.kind);
  std::swap(name, other.name);
  return *this;
}

Handle::~Handle() {
  // Zero names no object, and without graphics no GL call may be made.
  if (name == 0 || !window::HasGraphics()) return;
  switch (kind) {
    case Kind::Texture: glDeleteTextures(1, &name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case Kind::Buffer: glDeleteBuffers(1, &name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case Kind::Program: glDeleteProgram(name); break;
  }
}

}  // namespace engine::gl
