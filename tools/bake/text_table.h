#pragma once

#include "bake/products.h"

namespace bake {

/// Joins the rows of all ".text" files into the resource "Localize". docs/art.md has the notation.
void BakeTextTable(const std::vector<SourceFile>& sources, Products& products);

}  // namespace bake
