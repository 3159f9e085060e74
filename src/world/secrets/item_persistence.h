#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Which of the catalog's locked items the player has found. The unlock file holds one entry a
/// line: the MD5 of the item's name followed by the machine's name, in 32 upper-case digits, so a
/// file copied from another machine unlocks nothing.
namespace game::ItemPersistence {

/// Relative to the working folder.
inline constexpr std::string_view p = "Ragmire_Data/persistence0";

/// The machine's name, read on first use.
const std::string& Key();
/// The entries, in the order they were unlocked.
std::vector<std::string>& CachedLines();
std::filesystem::path FilePath();

/// The entry of an item on this machine.
std::string EntryOf(std::string_view name);
void Add(std::string_view name);
bool Has(std::string_view name);
/// Writes every entry as the whole unlock file, making its folder when missing.
void Serialise();
/// Takes the entries of the unlock file where there is one, and keeps those in memory where not.
void Deserialise();

}  // namespace game::ItemPersistence
