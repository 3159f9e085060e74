/*
 * Finds glyphs in the installed fonts, measures the kerning between them and renders them to grey
 * bitmaps. A single Library opens each face once by name and remembers each glyph it resolves; a
 * glyph points to its face, which Kerning and Rasterize then use. These calls fill caches and
 * change the face's state without a lock, so they must not run at the same time.
 */
#include "engine/render/text/font.h"

#include <ft2build.h>
#include <stb_truetype.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/log.h"

namespace engine::font {

struct Face {
  // The destructor's body runs before the members go, so `file` is still there while FreeType
  // closes the face.
  ~Face() { FT_Done_Face(outlines); }

  // `outlines` and `tables` read from these bytes for as long as they live, so the buffer must not
  // be resized or freed before them.
  std::vector<uint8_t> file;
  FT_Face outlines = nullptr;
  // The size last set in `outlines`; 0 before the first.
  float pixelSize = 0;
  // Inter keeps its kerning in the GPOS table, which FreeType does not read and stb_truetype does.
  stbtt_fontinfo tables{};
  bool kerns = false;
  std::unordered_map<uint64_t, float> kerning;
};

namespace {

namespace fs = std::filesystem;

/// File names without their extension, by `FontWeight`.
constexpr std::array<std::string_view, 4> kPrimaryFaces{"Inter-Regular", "Inter-Medium", "Inter-SemiBold",
                                                        "Inter-Bold"};
constexpr std::string_view kFallbackFace = "wqy-microhei";

// Sideways shift for each unit of height.
constexpr float kSlant = 0.18f;
constexpr float kEmboldening = 0.035f;  // ems
constexpr float kAdvanceWithoutFont = 0.5f;

std::vector<fs::path> FontFolders() {
  std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME")) {
    folders.push_back(fs::path(home) / ".local/share/fonts");
    folders.push_back(fs::path(home) / ".fonts");
  }
  return folders;
}

fs::path FindFontFile(std::string_view name) {
  for (const fs::path& folder : FontFolders()) {
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    // An error, such as a folder that does not exist, ends the search of this folder only.
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      const fs::path& path = entry->path();
      if (path.stem() != name) continue;
      if (path.extension() == ".otf" || path.extension() == ".ttf" || path.extension() == ".ttc") return path;
    }
  }
  return {};
}

class Library {
 public:
  static Library& Get() {
    static Library library;
    return library;
  }

  const Glyph& Find(char32_t character, FontWeight weight, bool italic) {
    // The lowest bit is italic, the next two the weight: 'A' (65) with weight 2 and italic gives
    // 520 + 4 + 1 = 525. A weight above 3 would run into the character's bits.
    const uint32_t key = character << 3 | static_cast<uint32_t>(weight) << 1 | italic;
    auto [entry, added] = glyphs.try_emplace(key);
    if (added) entry->second = Resolve(character, weight, italic);
    // References into an unordered_map survive its growth, so glyphs handed out earlier stay
    // valid.
    return entry->second;
  }

 private:
  Library() { FT_Init_FreeType(&freeType); }
  ~Library() {
    // Faces must be closed before the library, which would otherwise close them itself and leave
    // their destructors to do it again.
    faces.clear();
    FT_Done_FreeType(freeType);
  }

  Glyph Resolve(char32_t character, FontWeight weight, bool italic) {
    const auto indexIn = [&](Face* face) { return face ? FT_Get_Char_Index(face->outlines, character) : 0; };
    Glyph glyph{.face = Open(kPrimaryFaces[static_cast<size_t>(weight) % kPrimaryFaces.size()]),
                .slant = italic};
    glyph.index = indexIn(glyph.face);
    // Index 0 is the font's sign for a character that it lacks.
    if (glyph.index == 0) {
      glyph.face = Open(kFallbackFace);
      glyph.index = indexIn(glyph.face);
      // There is one fallback face for all weights, so the heavy ones are imitated.
      glyph.embolden = weight >= FontWeight::SemiBold;
    }
    glyph.missing = glyph.index == 0;
    glyph.advance = kAdvanceWithoutFont;
    FT_Fixed advance = 0;
    // FreeType returns 0 for success. Unscaled advances are in font units: 1024 of 2048 per em
    // become 0.5.
    if (glyph.face && !FT_Get_Advance(glyph.face->outlines, glyph.index, FT_LOAD_NO_SCALE, &advance)) {
      glyph.advance = static_cast<float>(advance) / glyph.face->outlines->units_per_EM;
    }
    return glyph;
  }

  Face* Open(std::string_view name) {
    // A face that fails to open stays in the map as null, so the search and the log message happen
    // once. The keys are views, so names must outlive the map, as the constants do.
    auto [entry, added] = faces.try_emplace(name);
    if (added) {
      entry->second = Read(FindFontFile(name));
      if (!entry->second) LogError("The font {} is not installed or cannot be read", name);
    }
    return entry->second.get();
  }

  std::unique_ptr<Face> Read(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return nullptr;
    auto face = std::make_unique<Face>();
    face->file.resize(size);
    uint8_t* bytes = face->file.data();
    if (!std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes), size)) return nullptr;
    if (FT_New_Memory_Face(freeType, bytes, size, 0, &face->outlines)) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    // A font that stb_truetype cannot read is still used, without kerning.
    face->kerns = offset >= 0 && stbtt_InitFont(&face->tables, bytes, offset);
    return face;
  }

  FT_Library freeType = nullptr;
  std::map<std::string_view, std::unique_ptr<Face>> faces;
  std::unordered_map<uint32_t, Glyph> glyphs;
};

/// FreeType counts in 64ths of a pixel.
FT_Pos Subpixels(float pixels) { return std::lround(pixels * 64); }

}  // namespace

const Glyph& FindGlyph(char32_t character, FontWeight weight, bool italic) {
  return Library::Get().Find(character, weight, italic);
}

float Kerning(const Glyph& left, const Glyph& right) {
  Face* face = left.face;
  // Kerning is defined within one font, so a pair from two faces gets none.
  if (!face || face != right.face || !face->kerns) return 0;
  auto [entry, added] = face->kerning.try_emplace(uint64_t{left.index} << 32 | right.index);
  if (added) {
    const int units = stbtt_GetGlyphKernAdvance(&face->tables, left.index, right.index);
    entry->second = static_cast<float>(units) / face->outlines->units_per_EM;
  }
  return entry->second;
}

Bitmap Rasterize(const Glyph& glyph, float size, float shift) {
  if (!glyph.face) return {};
  FT_Face face = glyph.face->outlines;
  // All glyphs of a face share its size. It is recorded only after success, so a failed change is
  // tried again.
  if (glyph.face->pixelSize != size) {
    if (FT_Set_Char_Size(face, 0, Subpixels(size), 72, 72)) return {};
    glyph.face->pixelSize = size;
  }
  // Light hinting sharpens horizontal strokes and leaves the widths, and so the layout, alone.
  if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return {};

  FT_GlyphSlot slot = face->glyph;
  // Widens the strokes sideways only: at size 20 by 0.7 pixels, which is 45 subpixels.
  if (glyph.embolden) FT_Outline_EmboldenXY(&slot->outline, Subpixels(size * kEmboldening), 0);
  if (glyph.slant) {
    constexpr FT_Fixed kOne = 0x10000;
    // Adds 0.18 of the height to x and leaves y alone, so the baseline stays in place.
    const FT_Matrix shear{kOne, static_cast<FT_Fixed>(kSlant * kOne), 0, kOne};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  // The shift has to be in the outline before rendering, since a finished bitmap can only move by
  // whole pixels.
  FT_Outline_Translate(&slot->outline, Subpixels(shift), 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT)) return {};

  // This buffer belongs to the face's glyph slot and lasts until the next glyph is loaded there.
  const FT_Bitmap& drawn = slot->bitmap;
  // Rows of a grey bitmap are not padded.
  return {static_cast<int>(drawn.width),
          static_cast<int>(drawn.rows),
          slot->bitmap_left,
          slot->bitmap_top,
          {drawn.buffer, size_t{drawn.width} * drawn.rows}};
}

}  // namespace engine::font
