/*
 * Describes the catalog's data types to the reflection system and decides whether a migration rule
 * applies to content from a given game version.
 */
#include "interaction/catalog/spawnable_asset.h"

#include "engine/reflect/describe.h"
#include "frontend/shell/game_version.h"

namespace game {

ASSET(Category) { type.Authored(FIELDS(Icon, SelectedIcon, Description, HadPriorName, PriorName)); }
ASSET(Group) { type.Authored(FIELDS(Name, Category, VisibleOnStart)); }

ENUM(MigrationEvent::Condition, OlderThan, OlderThanOrEqualTo, EqualTo, NewerThan, NewerThanOrEqualTo);
STRUCT(MigrationEvent) { type.Authored(FIELDS(Version, VersionCondition, ToSpawnInstead)); }

// A new rule starts at the running game's version. With the default condition, OlderThan, it then
// covers everything made before that version.
MigrationEvent::MigrationEvent() : Version(GameVersion::Version) {}

// The sign of the difference tells how the origin compares with Version. For an older origin it is
// negative, so both OlderThan conditions hold and the other three fail. A rule without a
// replacement never applies.
bool MigrationEvent::IsApplicable(std::string_view originVersion) const {
  if (!ToSpawnInstead) return false;
  const auto difference = GameVersion::GetDifference(originVersion, Version);
  switch (VersionCondition) {
    case Condition::OlderThan: return difference < 0;
    case Condition::OlderThanOrEqualTo: return difference <= 0;
    case Condition::EqualTo: return difference == 0;
    case Condition::NewerThan: return difference > 0;
    case Condition::NewerThanOrEqualTo: return difference >= 0;
  }
  // Reached only if VersionCondition holds a value outside the enum; the rule then applies to
  // every version.
  return true;
}

ASSET(SpawnableAsset) {
  type.Authored(FIELDS(Description, NameToOrderBy, VisibleInCatalog, Locked, Category, Group, Prefab,
                       ViewSprite, HasPriorName, PriorName, MigrationEvents));
  type.Runtime(FIELDS(RelevantModMetadata));
}

void SpawnableAsset::OnLoaded() {
  // Only reports the problem. The asset stays loaded with an empty Prefab.
  if (!Prefab) LogError("spawnable item prefab missing {}", name);
}

}  // namespace game
