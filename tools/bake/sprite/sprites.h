#pragma once

#include "bake/products.h"

namespace bake {

/// Draws all ".sprites" files into atlases and textures. Those of `base` only lend their ramps and
/// sprites. The atlases are named after `title`, which sets them apart from another folder's.
void BakeSprites(const std::vector<SourceFile>& sources, const std::vector<SourceFile>& base,
                 const std::string& title, Products& products);

/// The ".sprites" files below a folder.
std::vector<SourceFile> ReadSpriteFiles(const std::filesystem::path& folder);

}  // namespace bake
