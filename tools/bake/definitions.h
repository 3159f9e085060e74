#pragma once

#include "bake/products.h"

namespace bake {

/// Passes a file through unchanged.
void CopyFile(const SourceFile& source, Products& products);

/// Passes a JSON file through, after checking its syntax and noting the resources that it defines.
void CopyDefinitions(const SourceFile& source, Products& products);

}  // namespace bake
