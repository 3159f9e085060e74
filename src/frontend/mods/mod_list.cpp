/*
 * Builds the mods page from `ModLoader::LoadedMods`, with one `ModEntryBehaviour` for each mod, at
 * creation and again on each change of the mod list. `Generate` refills `modEntries`, which the
 * search and `SetAllModStatus` then walk. Rebuilding and filtering both end in `ResetView`, which
 * puts the scrolling off to the end of the frame.
 */
#include "frontend/mods/mod_list.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/mods/mod_entry.h"
#include "interaction/dialogs/ui_sound.h"
#include "mods/background_item_loader.h"
#include "mods/mod_loader.h"

namespace game {
namespace {

// Used on the query and the names alike, so that letter case and different encodings of the same
// accented letter do not prevent a match.
std::string Folded(std::string_view text) { return utf8::Normalize(utf8::ToLower(text)); }

}  // namespace

COMPONENT(ModListBehaviour) {
  type.Authored(FIELDS(Container, EntryTemplate, NoModsFound, ModDescription, Scrollbar, ScrollRect, Filter));
  type.Runtime(FIELDS(modEntries));
  type.Operations(METHODS(Generate, ResetView, SetAllModStatus));
  type.Receives<msg::OnPageSelected>(&ModListBehaviour::OnPageSelected);
}

void ModListBehaviour::OnCreate() {
  // Both listeners go with this component.
  ModLoader::ModListChanged().Add(this, &ModListBehaviour::Generate);
  Generate();
  if (Filter) Filter->onValueChanged.Add(this, &ModListBehaviour::ApplySearchFilter);
}

void ModListBehaviour::OnFirstFrame() {
  if (!Container) Container = &RectTransform::Of(*object);
  ResetView();
}

void ModListBehaviour::Generate() {
  modEntries.clear();
  // The fallback is needed here too, because `OnCreate` calls this before `OnFirstFrame` has
  // filled in `Container`.
  RectTransform& parent = Container ? *Container : RectTransform::Of(*object);
  for (const Ref<GameObject> child : parent.object->Children()) {
    // Only entries are removed; other children of the container stay.
    if (child->GetComponent<ModEntryBehaviour>()) Destroy(child);
  }

  const std::vector<std::shared_ptr<ModMetaData>>& mods = ModLoader::LoadedMods();
  for (const std::shared_ptr<ModMetaData>& mod : mods) {
    if (!mod) continue;
    const Ref<ModEntryBehaviour> entry =
        Instantiate(EntryTemplate, parent.object)->GetComponent<ModEntryBehaviour>();
    // Must come before `UpdateUi`, which does nothing without a mod.
    entry->ModMeta = mod;
    entry->ModListBehaviour = this;
    entry->UpdateUi();
    modEntries.push_back(entry);
  }
  // Until the loader is through, an empty list only means that no mod has been read yet.
  if (NoModsFound) NoModsFound->object->SetActive(mods.empty() && BackgroundItemLoader::HasFinished());
  // The new entries know nothing of a search in progress, so it is applied again.
  if (Filter && !Filter->GetText().empty()) ApplySearchFilter(Filter->GetText());
  UISoundBehaviour::Refresh();
  ResetView();
}

void ModListBehaviour::ApplySearchFilter(const std::string& text) {
  // Spaces around the query do not count: " Tank " becomes "tank" and finds "Big Tank". A query of
  // spaces alone shows everything.
  const std::string query{utf8::Trim(Folded(text))};
  for (const Ref<ModEntryBehaviour> entry : modEntries) {
    if (!entry) continue;
    const std::shared_ptr<ModMetaData>& mod = entry->ModMeta;
    const bool shown = query.empty() || (mod && (Folded(mod->Name).find(query) != std::string::npos ||
                                                 Folded(mod->Author).find(query) != std::string::npos));
    entry->object->SetActive(shown);
  }
  ResetView();
}

// Calls made while a reset is pending share it, as when `Generate` asks for one through the filter
// and again itself.
void ModListBehaviour::ResetView() {
  // Entries made or hidden this frame are laid out only when it is drawn.
  if (!resetting) resetting = StartRoutine(ScrollToTop());
}

Routine ModListBehaviour::ScrollToTop() {
  co_await EndOfFrame();
  // The layout comes first, since the scroll position is relative to the height of the content.
  if (Container) Container->RebuildLayout();
  if (ScrollRect) ScrollRect->SetPosition(1);
  if (Scrollbar) Scrollbar->SetValue(1);
}

// Includes entries hidden by the search, as filtering leaves them in `modEntries`.
void ModListBehaviour::SetAllModStatus(bool active) {
  for (const Ref<ModEntryBehaviour> entry : modEntries) {
    if (!entry || !entry->ModMeta) continue;
    ModLoader::SetModActive(entry->ModMeta, active);
    entry->UpdateUi();
  }
}

}  // namespace game
