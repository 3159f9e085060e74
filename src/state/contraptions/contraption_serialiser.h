#pragma once

#include <memory>
#include <vector>

#include "state/contraptions/contraption.h"

namespace engine {
class Sprite;
}

/// The saved contraptions on disk.
namespace game::ContraptionSerialiser {

inline std::vector<std::shared_ptr<ContraptionMetaData>> GetAllContraptions() { return {}; }
/// Data that makes no sense is reported, and gives an empty contraption. Throws if it cannot be read at all.
inline Contraption LoadContraption(const ContraptionMetaData&) { return {}; }

}  // namespace game::ContraptionSerialiser

namespace game::ContraptionSpriteStorage {

/// Its thumbnail, or none.
inline Asset<Sprite> GetFor(const ContraptionMetaData&) { return nullptr; }

}  // namespace game::ContraptionSpriteStorage
