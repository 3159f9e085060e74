#pragma once

#include <string_view>

/// Which of the catalog's locked items the player has found.
namespace game::ItemPersistence {

inline bool Has(std::string_view) { return false; }
/// Reads the unlocks of earlier runs.
inline void Deserialise() {}

}  // namespace game::ItemPersistence
