#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/reflect/asset.h"
#include "engine/render/pixmap.h"

namespace engine {

namespace gl {
class Surface;
}

enum class TextureFormat { R8, RG8, RGBA8, RGBAFloat };
/// Point shows texels as squares, with anti-aliased edges.
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

/// Pixels to draw with. Row 0 and v = 0 are at the bottom. The pixels stay readable, and go to the graphics
/// card only when something is drawn with them, so textures work without a context.
class Texture : public Resource {
 public:
  Texture();
  /// Starts as all zeros.
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
  explicit Texture(const Pixmap& pixmap);
  ~Texture() override;

  /// The picture of a texture that is defined in content.
  FilePath file;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
  /// For a large picture that is shown at a quarter of its size or less.
  bool mipmaps = false;
  /// Keeps the pixels of `file` in memory once they are on the graphics card. Without, they are let go
  /// there, and reading them decodes the file again: for a large picture that nothing reads.
  bool readable = true;
  /// In place of `file`: the pixels of another texture, from the same copy on the graphics card, with a
  /// filter of this one's. Draw calls with either join, so that an atlas can hold pixel art and smooth
  /// pictures. The other's wrap and mipmaps hold.
  Asset<Texture> picture;

  /// The texture whose copy on the graphics card this one draws with.
  const Texture& Image() const { return picture ? *picture : *this; }
  /// Decides between renderers of equal sorting order and shader by their materials' textures, so that those
  /// with one picture, such as the wires of one kind, are drawn together. Taken from the file's name, so that
  /// the picture does not depend on the order of loading; 0 for a texture made at run time.
  uint16_t Rank() const { return Image().rank; }

  int Width() const { return width; }
  int Height() const { return height; }
  Vec2 Size() const { return Vec2(width, height); }
  TextureFormat Format() const { return format; }

  /// Outside the texture, the nearest pixel of its edge. Missing channels read as 0, missing alpha as opaque.
  Color32 Pixel(int x, int y) const;
  Pixmap ToPixmap() const;

  /// Takes the pixmap's size and the format RGBA8.
  void SetPixels(const Pixmap& pixmap);
  /// Replaces all pixels, or those of a rectangle, by rows in the texture's format without padding. Throws
  /// when the sizes do not agree. In RGBA8 the fourth channel is always taken for (straight) alpha.
  void Write(std::span<const std::byte> data) { Write(0, 0, width, height, data); }
  void Write(int x, int y, int columns, int rows, std::span<const std::byte> data);

  /// The copy on the graphics card, brought up to date. For the drawing back end.
  gl::Surface& Surface() const;

  void OnLoaded() override;

 protected:
  /// A texture whose pixels are only ever on the graphics card.
  void MakeTarget(int newWidth, int newHeight, TextureFormat newFormat);

 private:
  void Reshape(int newWidth, int newHeight, TextureFormat newFormat);
  void Upload() const;
  std::vector<std::byte>& Bytes() const;

  int width = 1;
  int height = 1;
  uint16_t rank = 0;
  TextureFormat format = TextureFormat::RGBA8;
  bool isTarget = false;
  bool written = false;  // since it was read from its file
  // Empty until the first use.
  mutable std::vector<std::byte> bytes;

  mutable std::unique_ptr<gl::Surface> surface;
  // The rows that the graphics card has not seen yet.
  mutable int staleFrom = 0;
  mutable int staleTo = 0;
};

/// A texture that a camera draws into.
class RenderTexture : public Texture {
 public:
  RenderTexture() : RenderTexture(1, 1) {}
  /// RGBAFloat holds colours above 1.
  RenderTexture(int width, int height, TextureFormat format = TextureFormat::RGBA8);

  /// False on a graphics card that cannot draw into RGBAFloat; such textures then stop at 1.
  static bool SupportsHighRange();

  /// What has been drawn, clamped to 0..1. Waits for the graphics card.
  Pixmap ReadPixels() const;
  /// Stretches all of `source` over this texture.
  void CopyFrom(const Texture& source);

  /// Changing either loses what was drawn.
  Vec2i Resolution() const { return {Width(), Height()}; }
  void SetResolution(Vec2i size) { MakeTarget(size.x, size.y, Format()); }
  void SetFormat(TextureFormat newFormat) { MakeTarget(Width(), Height(), newFormat); }

  void OnLoaded() override {}
};

}  // namespace engine
