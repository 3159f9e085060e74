/*
 * Keeps a texture's pixels in main memory with straight alpha, and brings the copy on the graphics
 * card up to date when `Surface` is called. `Bytes` fills the memory on first use, from the file
 * or with zeros. `Write` only widens the range of stale rows, which `Surface` later passes to
 * `Upload`; RGBA8 is premultiplied there. A texture with a `picture` hands its bytes, writes and
 * surface over to that one. Render targets skip main memory: `Upload` erases them, and
 * `ReadPixels` fetches what was drawn.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>
#include <stb_image.h>

#include "engine/base/service.h"
#include "engine/platform/files.h"
#include "engine/reflect/describe.h"
#include "engine/render/gl/device.h"

namespace engine {
namespace {

/// What goes to the graphics card at once.
constexpr int kUploadStripBytes = 1 << 20;

size_t PixelBytes(TextureFormat format) {
  switch (format) {
    case TextureFormat::R8: return 1;
    case TextureFormat::RG8: return 2;
    case TextureFormat::RGBA8: break;
    case TextureFormat::RGBAFloat: return sizeof(Color);
  }
  return sizeof(Color32);
}

// Rounds to whole steps, so the way back is not exact: 200 at alpha 128 becomes 100, and
// `Unpremultiply` makes 199 of it.
void Premultiply(std::span<Color32> pixels) {
  for (Color32& pixel : pixels) {
    if (pixel.a == 255) continue;
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * pixel.a + 127) / 255;
  }
}

void Unpremultiply(std::span<Color32> pixels) {
  for (Color32& pixel : pixels) {
    // At alpha 0 the colour is lost and the division would fail; at 255 nothing changes.
    if (pixel.a == 0 || pixel.a == 255) continue;
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
      *channel = Min((*channel * 255 + pixel.a / 2) / pixel.a, 255);
  }
}

}  // namespace

ENUM(TextureFormat, R8, RG8, RGBA8, RGBAFloat);
ENUM(FilterMode, Point, Bilinear);
ENUM(WrapMode, Clamp, Repeat);
ASSET(Texture) { type.Authored(FIELDS(file, filter, wrap, mipmaps, readable, picture)); }
ASSET(RenderTexture) { type.Authored(ACCESSORS(Resolution, Format)); }

Texture::Texture() = default;
Texture::Texture(int width, int height, TextureFormat format) { Reshape(width, height, format); }
Texture::Texture(const Pixmap& pixmap) { SetPixels(pixmap); }
Texture::~Texture() = default;

void Texture::OnLoaded() {
  if (picture) {
    // Keeps the forwarding to one step, so `Image` need not follow a chain and no circle can
    // arise.
    if (picture->picture) throw ContentError("A texture shows the picture of one that has a file of its own");
    width = picture->width;
    height = picture->height;
    return;
  }
  // Reads only the size. The pixels are decoded when `Bytes` is first called.
  if (!stbi_info(file.path.c_str(), &width, &height, nullptr)) {
    throw ContentError(fmt::format("\"{}\" is not a picture", file.path));
  }
  unsigned hash = 0;
  for (const unsigned char letter : std::filesystem::path(file.path).filename().string())
    hash = hash * 31 + letter;
  // Lies between 1 and 65521, which fits 16 bits and leaves 0 to textures without a file. Two
  // names may share a rank.
  rank = static_cast<uint16_t>(1 + hash % 0xfff1);
}

// Drops the pixels and the link to any file or picture, so that `Bytes` starts again from zeros.
// All rows become stale. The surface stays and is fitted to the new size by `Surface`.
void Texture::Reshape(int newWidth, int newHeight, TextureFormat newFormat) {
  width = Max(newWidth, 1);
  height = Max(newHeight, 1);
  format = newFormat;
  file = {};
  picture = nullptr;
  bytes.clear();
  written = false;
  staleFrom = 0;
  staleTo = height;
}

void Texture::MakeTarget(int newWidth, int newHeight, TextureFormat newFormat) {
  Reshape(newWidth, newHeight, newFormat);
  isTarget = true;
}

std::vector<std::byte>& Texture::Bytes() const {
  if (picture) return picture->Bytes();
  if (!bytes.empty()) return bytes;
  bytes.resize(PixelBytes(format) * width * height);
  if (file.path.empty()) return bytes;

  const std::optional<Pixmap> pixmap = Pixmap::Decode(ReadFile(file.path));
  if (!pixmap || pixmap->width != width || pixmap->height != height) {
    throw ContentError(fmt::format("\"{}\" cannot be decoded", file.path));
  }
  std::memcpy(bytes.data(), pixmap->pixels.data(), bytes.size());
  return bytes;
}

Color32 Texture::Pixel(int x, int y) const {
  // Widened before the multiplication, so that the index of a large picture does not overflow an
  // int.
  const size_t index = static_cast<size_t>(Clamp(y, 0, height - 1)) * width + Clamp(x, 0, width - 1);
  const std::byte* stored = &Bytes()[index * PixelBytes(format)];
  if (format == TextureFormat::RGBAFloat) {
    Color color;
    std::memcpy(static_cast<void*>(&color), stored, sizeof color);
    return Color32::From(color);
  }
  // Only the channels that the format has are overwritten: an R8 value of 7 reads as (7, 0, 0,
  // 255).
  Color32 pixel{.a = 255};
  std::memcpy(static_cast<void*>(&pixel), stored, PixelBytes(format));
  return pixel;
}

Pixmap Texture::ToPixmap() const {
  Pixmap pixmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixmap.At(x, y) = Pixel(x, y);
  }
  return pixmap;
}

void Texture::SetPixels(const Pixmap& pixmap) {
  Reshape(pixmap.width, pixmap.height, TextureFormat::RGBA8);
  Write(0, 0, pixmap.width, pixmap.height, std::as_bytes(std::span(pixmap.pixels)));
}

void Texture::Write(int x, int y, int columns, int rows, std::span<const std::byte> data) {
  if (picture) return picture->Write(x, y, columns, rows, data);
  const size_t pixelBytes = PixelBytes(format), rowBytes = pixelBytes * columns;
  // Compares with what is left of the width and height, as `x + columns` could overflow. The tests
  // for negative values come first, so `rowBytes * rows` is only used when it makes sense.
  const bool inside =
      x >= 0 && y >= 0 && columns >= 0 && rows >= 0 && columns <= width - x && rows <= height - y;
  if (!inside || data.size() != rowBytes * rows)
    throw std::invalid_argument("The pixels do not fit the texture");
  if (data.empty()) return;

  // For a texture from a file this decodes the picture first, so the pixels outside the rectangle
  // keep their values.
  std::byte* first = &Bytes()[(static_cast<size_t>(y) * width + x) * pixelBytes];
  for (int row = 0; row < rows; ++row)
    std::memcpy(first + pixelBytes * width * row, &data[rowBytes * row], rowBytes);
  // The range is empty when `staleFrom` is not below `staleTo`; then the new rows replace it.
  // Otherwise it grows to span both: rows 2 to 5 stale and 3 rows written at 10 give 2 to 13, with
  // the rows between sent again.
  staleFrom = staleFrom < staleTo ? Min(staleFrom, y) : y;
  staleTo = Max(staleTo, y + rows);
  // Makes `Upload` keep the bytes, since decoding the file again would lose this change.
  written = true;
}

gl::Surface& Texture::Surface() const {
  if (picture) return picture->Surface();
  if (!surface) surface = std::make_unique<gl::Surface>();
  // Only the storage on the card falls back to RGBA8; `Format` still answers RGBAFloat.
  const bool tooFine = isTarget && format == TextureFormat::RGBAFloat && !gl::CanDrawHighRange();
  if (surface->Reserve(width, height, tooFine ? TextureFormat::RGBA8 : format)) {
    staleFrom = 0;
    staleTo = height;
  }
  surface->SetSampling(wrap, mipmaps);
  if (staleFrom < staleTo) Upload();
  return *surface;
}

void Texture::Upload() const {
  // `firstRow` must be declared first, as the number of rows is counted from it. Both ends go back
  // to 0, which marks the range as empty.
  const int firstRow = std::exchange(staleFrom, 0), rows = std::exchange(staleTo, 0) - firstRow;
  if (isTarget) return surface->Erase();

  const std::byte* first = &Bytes()[PixelBytes(format) * width * firstRow];
  if (format != TextureFormat::RGBA8) return surface->Upload(firstRow, rows, first);
  // In strips, so that a large picture is never held twice.
  const int stripRows = Clamp(kUploadStripBytes / (width * static_cast<int>(sizeof(Color32))), 1, rows);
  // Premultiplying happens in this copy, so that `Pixel` and later uploads still find straight
  // alpha in `bytes`. At a width of 2048 a row takes 8192 bytes and a strip holds 128 rows; a row
  // larger than a strip still goes up whole.
  Pixmap strip(width, stripRows);
  for (int row = 0; row < rows; row += stripRows) {
    const int count = Min(stripRows, rows - row);
    const std::span<Color32> pixels = std::span(strip.pixels).first(static_cast<size_t>(count) * width);
    std::memcpy(static_cast<void*>(pixels.data()), first + pixels.size_bytes() / count * row,
                pixels.size_bytes());
    Premultiply(pixels);
    surface->Upload(firstRow + row, count, pixels.data());
  }
  // What can be decoded again need not stay.
  if (!readable && !file.path.empty() && !written) std::vector<std::byte>().swap(bytes);
}

RenderTexture::RenderTexture(int width, int height, TextureFormat format) {
  MakeTarget(width, height, format);
}

bool RenderTexture::SupportsHighRange() { return gl::CanDrawHighRange(); }

Pixmap RenderTexture::ReadPixels() const {
  if (Format() != TextureFormat::RGBA8) {
    // `plain` has the default format RGBA8, so the call on it does not come back here.
    RenderTexture plain(Width(), Height());
    plain.CopyFrom(*this);
    return plain.ReadPixels();
  }
  Pixmap pixmap = gl::Target::Of(Surface()).Read();
  Unpremultiply(pixmap.pixels);
  return pixmap;
}

void RenderTexture::CopyFrom(const Texture& source) {
  // Drawing a texture into itself has no defined result, and a copy onto itself would change
  // nothing.
  if (&source != this) Service<gl::Device>().Copy(source, gl::Target::Of(Surface()));
}

}  // namespace engine
