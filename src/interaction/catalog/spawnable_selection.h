#pragma once

#include <memory>
#include <string>

#include "interaction/catalog/spawnable_asset.h"
#include "state/contraptions/contraption.h"

namespace game {

/// An item or a saved contraption, as one value that mods can pass around.
struct SpawnableSelection {
  Asset<game::SpawnableAsset> SpawnableAsset;
  std::shared_ptr<const game::Contraption> Contraption;
  std::shared_ptr<game::ContraptionMetaData> ContraptionMetaData;

  std::string Name() const {
    if (SpawnableAsset) return SpawnableAsset->name;
    if (Contraption && ContraptionMetaData) return ContraptionMetaData->Name;
    LogWarning("Attempt to retrieve name of unset SpawnableSelection");
    return "Unknown";
  }
};

}  // namespace game
