/*
 * Asks OpenGL for the renderer's name, checking for graphics first and covering a null answer.
 */
#include "engine/about.h"

#include <GLES3/gl3.h>

#include "engine/platform/window.h"

namespace engine::about {

std::string GraphicsDeviceName() {
  if (!window::HasGraphics()) return "none";
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

}  // namespace engine::about
