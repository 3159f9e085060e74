/*
 * Connects scene objects to the statistics: one component loads the file, one counts an event
 * remotely, and one shows a value as a row. The rows read the local collection, so a value loaded
 * or changed later appears only at the next UpdateValue.
 */
#include "frontend/stats/stat_components.h"

#include "engine/base/numbers.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/stats/local_stats.h"
#include "frontend/stats/stat_manager.h"

namespace game {

COMPONENT(StatLoader) {}

void StatLoader::OnFirstFrame() { NonSteamStatManager::LoadFromFile(); }

COMPONENT(IncreaseStatOnStart) { type.Authored(FIELDS(StatName, IsFloat)); }

void IncreaseStatOnStart::OnFirstFrame() {
  if (IsFloat) {
    StatManager::IncrementFloat({StatName});
  } else {
    StatManager::IncrementInteger({StatName});
  }
}

COMPONENT(UIStatViewBehaviour) {
  type.Authored(
      FIELDS(StatID, StatName, RoundToInt, Icon, GetFromSteam, NameDisplay, ValueDisplay, IconImage));
}

void UIStatViewBehaviour::OnFirstFrame() {
  IconImage->sprite = Icon;
  NameDisplay->SetText(StatName);
  // Must come before UpdateValue, which reads only the local collection.
  if (GetFromSteam) NonSteamStatManager::Stats().SetStat(StatID, StatManager::GetInt({StatID}));
  UpdateValue();
}

void UIStatViewBehaviour::UpdateValue() {
  // Viewing an absent statistic adds it to the collection with the value 0.
  const float value = NonSteamStatManager::Stats().GetStat(StatID);
  ValueDisplay->SetText(FormatFloat(RoundToInt ? engine::RoundToInt(value) : value));
}

}  // namespace game
