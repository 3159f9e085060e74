#pragma once

#include <memory>

namespace game {

struct ContraptionMetaData;

/// Loads it and makes it the catalog's selection. Asks first if it needs mods that are missing.
void SelectContraption(const std::shared_ptr<ContraptionMetaData>& metadata);

/// A dialog with its version, size and required mods.
void ShowContraptionInfo(const ContraptionMetaData& metadata);

}  // namespace game
