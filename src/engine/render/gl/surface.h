#pragma once

#include "engine/render/gl/handle.h"
#include "engine/render/texture.h"

namespace engine::gl {

/// Whether RGBAFloat surfaces can be drawn into.
bool CanDrawHighRange();

/// A texture on the graphics card, which can also be drawn into. Its colours are premultiplied.
class Surface {
 public:
  /// True if it had to be made anew, with undefined pixels.
  bool Reserve(int newWidth, int newHeight, TextureFormat newFormat);
  void Upload(int firstRow, int rows, const void* pixels);
  void Erase();
  void SetSampling(WrapMode newWrap, bool newMipmaps);

  void Bind(int unit);
  /// May leave it bound.
  GLuint Framebuffer();

  int Width() const { return width; }
  int Height() const { return height; }
  TextureFormat Format() const { return format; }
  /// Call after drawing into it.
  void MarkChanged() { mipmapsStale = true; }

 private:
  void BindForEditing() const;
  void ApplySampling() const;

  Handle texture;
  Handle framebuffer;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA8;
  WrapMode wrap = WrapMode::Clamp;
  bool mipmaps = false;
  bool mipmapsStale = true;
};

/// Where drawing goes: a surface or the window.
struct Target {
  static Target Window();
  static Target Of(Surface& surface);

  void Bind() const;
  void Clear(Color color) const;
  /// As stored, so premultiplied.
  Pixmap Read() const;

  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;
};

}  // namespace engine::gl
