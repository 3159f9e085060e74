/*
 * Switches objects and components on or off by a condition. Some ask once, at creation or on the
 * first frame; `OnlyExistWith` and `DisableWhenWet` ask every frame, and `EnableWhenCrushed` waits
 * for an event from its target.
 */
#include "core/behaviours/conditions.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"
#include "engine/render/text/utf8.h"
#include "frontend/shell/game_version.h"

namespace game {

COMPONENT(OnlyExistWith) { type.Authored(FIELDS(Other, AlsoDelete)); }

void OnlyExistWith::OnFrame() {
  if (Other) return;
  Destroy(AlsoDelete);
  Destroy(this);
}

COMPONENT(ExistByChance) { type.Authored(FIELDS(Chance)); }

void ExistByChance::OnFirstFrame() {
  if (Random::Value() > Chance) object->SetActive(false);
}

ENUM(ExistIfSteam::ShowBehaviour, IsSteamBuild, SteamIsInitialised, SteamIsNotInitialised);

COMPONENT(ExistIfSteam) { type.Authored(FIELDS(Behaviour)); }

void ExistIfSteam::OnCreate() {
  // The other two values leave the object as it is.
  if (Behaviour == ShowBehaviour::IsSteamBuild) object->SetActive(true);
}

COMPONENT(ExistInBeta) {}

void ExistInBeta::OnFirstFrame() {
  // Lower case lets the search below match "Beta" as well as "beta".
  const std::string version = utf8::ToLower(GameVersion::Version);
  object->SetActive(version.find("beta") != version.npos || version.find("preview") != version.npos);
}

COMPONENT(EnableWhenCrushed) { type.Authored(FIELDS(CrushTarget, Component, LinkedRenderer)); }

void EnableWhenCrushed::OnCreate() {
  // Without a target the component keeps its authored state, since no event would come to switch
  // it on again.
  if (!CrushTarget) return;
  CrushTarget->OnDisintegration.Add(this, [this] { Switch(true); });
  Switch(false);
}

void EnableWhenCrushed::Switch(bool on) {
  Component->enabled = on;
  if (LinkedRenderer) LinkedRenderer->enabled = on;
}

COMPONENT(DisableWhenWet) { type.Authored(FIELDS(PhysicalBehaviour, ToDisable)); }

void DisableWhenWet::OnFrame() { ToDisable->SetActive(PhysicalBehaviour->Wetness <= 0); }

}  // namespace game
