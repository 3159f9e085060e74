/*
 * Keeps named float statistics in one live collection and stores them in a binary file. Saving
 * serialises the collection as it stands. Loading parses the file into a separate collection
 * first, and replaces the live one only when the whole file was readable and its identifier
 * matches this machine.
 */
#include "frontend/stats/local_stats.h"

#include <bit>

#include "engine/base/service.h"
#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "frontend/stats/custom_string_formatter.h"

namespace game {
namespace {

using namespace engine;
using namespace CustomStringFormatter;
using StatCollection = NonSteamStatManager::StatCollection;

// The file holds the identifier, the number of statistics, and for each its name and the four bytes
// of its value, lowest first.

std::string Serialize(const StatCollection& collection) {
  std::string bytes;
  WriteString(bytes, collection.Identifier);
  WriteNumber(bytes, collection.Stats.size());
  for (const auto& [key, value] : collection.Stats) {
    WriteString(bytes, key);
    // 1.0 has the bits 0x3F800000 and is written as 00 00 80 3F, whatever the byte order of the
    // machine.
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>(std::bit_cast<uint32_t>(value) >> shift);
  }
  return bytes;
}

// The try covers the whole body, so a truncated number, a missing name or too few value bytes all
// end as an empty result.
std::optional<StatCollection> Deserialize(std::string_view bytes) try {
  StatCollection collection;
  collection.Identifier = ReadString(bytes).value_or("");
  for (uint32_t count = ReadNumber(bytes); count > 0; --count) {
    const std::string key = ReadString(bytes).value();
    uint32_t bits = 0;
    // at() throws when fewer than four bytes are left, which keeps remove_prefix below within its
    // bounds.
    for (int i = 0; i < 4; ++i) bits |= uint32_t{static_cast<uint8_t>(bytes.at(i))} << 8 * i;
    bytes.remove_prefix(4);
    collection.SetStat(key, std::bit_cast<float>(bits));
  }
  // Bytes left after the last statistic also count as corruption.
  if (!bytes.empty()) return {};
  return collection;
} catch (const std::exception&) {
  return {};
}

}  // namespace

// Renaming the machine changes this digest, and its earlier files are then treated as foreign.
StatCollection::StatCollection() : Identifier(ToHex(Md5(host::Name()))) {}

float StatCollection::GetStat(std::string_view key, float fallback) {
  // try_emplace leaves an existing value untouched, so the fallback matters only for a new key.
  return Stats.try_emplace(std::string(key), fallback).first->second;
}

void StatCollection::SetStat(std::string_view key, float value) { Stats[std::string(key)] = value; }

StatCollection& NonSteamStatManager::Stats() { return Service<StatCollection>(); }

std::filesystem::path NonSteamStatManager::DefaultPath() { return host::PersistentFolder() / "stats"; }

void NonSteamStatManager::SaveToFile(const std::filesystem::path& path) {
  try {
    WriteFile(path, Serialize(Stats()));
  } catch (const std::exception& failure) {
    LogError("Failed to save stats file: {}", failure.what());
  }
}

void NonSteamStatManager::LoadFromFile(const std::filesystem::path& path) {
  // A missing file is normal, as on a first run, and leaves the collection unchanged without a
  // warning.
  if (!std::filesystem::is_regular_file(path)) return;
  auto loaded = Deserialize(ReadFile(path));
  if (loaded && loaded->Identifier == Stats().Identifier) {
    // This replaces the collection rather than merging, so anything counted before loading is
    // lost.
    Stats() = std::move(*loaded);
    return;
  }
  Log(LogLevel::Warning, loaded
                             ? "Attempted to load stats file from a different machine. File will be deleted."
                             : "Corrupt stats file. File will be deleted.");
  std::filesystem::remove(path);
}

}  // namespace game
