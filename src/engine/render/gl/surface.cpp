/*
 * Keeps textures on the graphics card along with the framebuffers for drawing into them, and
 * describes where drawing goes. Reserve must come before uploading, binding or drawing.
 * Framebuffers are made on first use, and mipmaps only when a changed surface is next bound for
 * reading. Changes to a texture go through a unit set aside for them, but the active unit and the
 * bound framebuffer are not restored, except by Erase.
 */
#include "engine/render/gl/surface.h"

#include <string_view>

#include "engine/platform/window.h"

namespace engine::gl {
namespace {

/// No shader reads this unit, so that an upload disturbs nothing that is bound for drawing.
constexpr int kEditingUnit = 15;

struct Layout {
  GLint stored;
  GLenum channels;
  GLenum type;
};

Layout LayoutOf(TextureFormat format) {
  switch (format) {
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::RG8: return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE};
    case TextureFormat::RGBA8: break;
    // Half floats, because full ones cannot be filtered everywhere.
    case TextureFormat::RGBAFloat: return {GL_RGBA16F, GL_RGBA, GL_FLOAT};
  }
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

bool CanDrawHighRange() {
  // Asked once, since the answer holds for as long as the context does. The graphics must be up
  // before GL can be asked.
  static const bool can = [] {
    window::RequireGraphics();
    const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions.find("GL_EXT_color_buffer_float") != extensions.npos ||
           extensions.find("GL_EXT_color_buffer_half_float") != extensions.npos;
  }();
  return can;
}

bool Surface::Reserve(int newWidth, int newHeight, TextureFormat newFormat) {
  if (texture && width == newWidth && height == newHeight && format == newFormat) return false;
  width = newWidth;
  height = newHeight;
  format = newFormat;
  // The old framebuffer has the old texture attached, so it goes too; Framebuffer() makes another
  // when one is wanted.
  framebuffer = {};
  texture = Handle(Handle::Kind::Texture);
  const Layout layout = LayoutOf(format);
  BindForEditing();
  glTexImage2D(GL_TEXTURE_2D, 0, layout.stored, width, height, 0, layout.channels, layout.type, nullptr);
  // Wrapping and filtering belong to the texture object, so the new one needs them set again.
  ApplySampling();
  MarkChanged();
  return true;
}

void Surface::Upload(int firstRow, int rows, const void* pixels) {
  const Layout layout = LayoutOf(format);
  BindForEditing();
  // Rows are packed without gaps. By default GL expects them to start at multiples of 4 bytes, and
  // would take 8 for a row of 5 texels in R8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, rows, layout.channels, layout.type, pixels);
  MarkChanged();
}

void Surface::Erase() {
  // This can happen in the middle of drawing somewhere else.
  GLint previous = 0;
  // Has to come before Framebuffer(), which binds a newly made one and would spoil the answer.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  const GLfloat nothing[4] = {};
  glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
  glClearBufferfv(GL_COLOR, 0, nothing);
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void Surface::SetSampling(WrapMode newWrap, bool newMipmaps) {
  if (wrap == newWrap && mipmaps == newMipmaps) return;
  wrap = newWrap;
  mipmaps = newMipmaps;
  BindForEditing();
  ApplySampling();
}

void Surface::BindForEditing() const {
  glActiveTexture(GL_TEXTURE0 + kEditingUnit);
  glBindTexture(GL_TEXTURE_2D, texture.Get());
}

// Always bilinear: the shaders make crisp texels out of that.
void Surface::ApplySampling() const {
  const GLint edge = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Surface::Bind(int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture.Get());
  // While mipmaps are off the flag is left standing, so turning them on later still gets them made
  // at the next Bind.
  if (mipmaps && std::exchange(mipmapsStale, false)) glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint Surface::Framebuffer() {
  if (!framebuffer) {
    framebuffer = Handle(Handle::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Get(), 0);
  }
  return framebuffer.Get();
}

Target Target::Window() {
  window::RequireGraphics();
  return {0, window::Width(), window::Height()};
}

Target Target::Of(Surface& surface) {
  // Marked before the drawing, which works because mipmaps wait for the next Bind. Whoever keeps
  // the target and draws again after that must call MarkChanged.
  surface.MarkChanged();
  return {surface.Framebuffer(), surface.Width(), surface.Height()};
}

void Target::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

void Target::Clear(Color color) const {
  // Unlike glClearColor, this keeps colours above 1.
  const GLfloat premultiplied[] = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
  Bind();
  glClearBufferfv(GL_COLOR, 0, premultiplied);
}

Pixmap Target::Read() const {
  Pixmap pixmap(width, height);
  Bind();
  // GL gives the bottom row first.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixmap.pixels.data());
  return pixmap;
}

}  // namespace engine::gl
