/*
 * Shows one mod's metadata in its list entry and carries out what the player orders for it.
 * `UpdateUi` alone derives the title, marks and buttons from `ModMeta`; toggling and recompiling
 * change the mod through `ModLoader` or `BackgroundItemLoader` and then call it again. A recompile
 * runs as a routine over several frames, with `isBusy` turning other orders away. Dialog answers
 * arrive later still, so their callbacks hold a `Ref` to the entry and test it first:
 * `ModListBehaviour::Generate` destroys the entries whenever the mod list changes.
 */
#include "frontend/mods/mod_entry.h"

#include "core/utils/links.h"
#include "core/utils/text.h"
#include "engine/platform/http.h"
#include "engine/platform/store.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/localization/localized_format.h"
#include "frontend/mods/mod_list.h"
#include "frontend/mods/workshop.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "mods/background_item_loader.h"
#include "mods/mod_loader.h"

namespace game {
namespace {

constexpr Color kSuspiciousColour{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kErrorColour{1, 0, 0, 1};
// Lets the entry's marks and texts be seen to change before and after the work.
constexpr float kRecompilePause = 0.1f;  // real seconds

/// Inside a "<noparse>" block, text that cannot end it early.
std::string Unparsed(std::string_view text) {
  // The search starts over after each removal, because the text left on both sides may join into
  // the word again: "nonoparseparse" first becomes "noparse" and then nothing.
  std::string result(text);
  for (std::size_t at; (at = result.find("noparse")) != std::string::npos;) result.erase(at, 7);
  return result;
}

// An element that is not set is skipped, so a template may leave out marks or buttons. The texts
// and the thumbnail in `UpdateUi` have no such check and must be set.
void ShowActive(const Ref<GameObject>& element, bool shown) {
  if (element) element->SetActive(shown);
}

}  // namespace

COMPONENT(ModEntryBehaviour) {
  type.Authored(FIELDS(ModListBehaviour, MainButton, ActiveCheck, InactiveCheck, ErrorCheck, CompilingCheck,
                       SuspiciousCheck, RecompileButton, ToggleModButton, UploadButton, TrustButton,
                       OpenInWorkshopButton, Title, Subtitle, Description, Thumbnail));
  type.Runtime(FIELDS(ModMeta, lastClickTime, isBusy));
  type.Operations(
      METHODS(UpdateUi, ShowDescription, ToggleMod, TrustMod, ForceReload, OpenInWorkshop, UploadMod));
  type.Receives<msg::WidgetSelected>(&ModEntryBehaviour::ShowDescription);
  type.Receives<msg::PointerDown>(&ModEntryBehaviour::PointerDown);
}

void ModEntryBehaviour::UpdateUi() {
  if (!ModMeta) return;
  const ModMetaData& mod = *ModMeta;
  object->SetName(mod.Name + " entry");
  Title->SetText(Utils::EscapeRichText(mod.Name));
  Subtitle->SetText(TranslatedFormat("by <b>{0}</b> for {1}", Utils::EscapeRichText(mod.Author),
                                     Utils::EscapeRichText(mod.GameVersion)));
  if (const Asset<Sprite> picture = ModLoader::GetThumbnail(ModMeta)) Thumbnail->sprite = picture;

  const bool active = mod.Active;
  const bool errors = mod.HasErrors;
  const bool suspicious = mod.Suspicious();
  // Errors decide first, then `active` or `suspicious`, so exactly one of these four conditions
  // holds. A mod that is active but has errors and is not suspicious shows `ErrorCheck` alone.
  ShowActive(ActiveCheck, active && !errors);
  ShowActive(InactiveCheck, !active && !errors);
  ShowActive(ErrorCheck, errors && !suspicious);
  ShowActive(SuspiciousCheck, errors && suspicious);
  ShowActive(ToggleModButton, !errors);
  ShowActive(RecompileButton, errors);
  ShowActive(TrustButton, errors && suspicious);
  // Ends the state that `HideMarksWhileCompiling` set up; the lines above have already restored
  // the other marks and buttons.
  ShowActive(CompilingCheck, false);
  // Either identity is enough to open a page, but only the mod's own one rules out an upload. A
  // mod without errors that has just `CreatorUGCIdentity` therefore shows both buttons.
  ShowActive(OpenInWorkshopButton, !utf8::IsBlank(mod.UGCIdentity) || !utf8::IsBlank(mod.CreatorUGCIdentity));
  ShowActive(UploadButton, !errors && utf8::IsBlank(mod.UGCIdentity));

  // Its description takes no tags, so that whatever a mod or a compiler wrote shows as it stands.
  if (!errors || utf8::IsBlank(mod.Errors)) {
    Description->color = colors::kWhite;
    Description->SetText(mod.Description);
  } else if (suspicious) {
    Description->color = kSuspiciousColour;
    Description->SetText(Translated("This mod contains potentially harmful code. You may accept this risk, "
                                    "but you might regret it.") +
                         "\n" + mod.Errors);
  } else {
    Description->color = kErrorColour;
    Description->SetText(mod.Errors);
  }
}

void ModEntryBehaviour::ShowDescription() {
  // The description panel belongs to the list and is shared by its entries, so each call replaces
  // what the last chosen entry wrote there.
  if (!ModMeta || !ModListBehaviour || !ModListBehaviour->ModDescription) return;
  const ModMetaData& mod = *ModMeta;
  std::string text = "<size=1.5em>" + Utils::EscapeRichText(mod.Name) + "</size>\n";
  // A readme goes in as it stands, so its tags take effect. Without one, the description is
  // followed by a line on author and version, whose values pass through `Unparsed` because they
  // sit inside a noparse block.
  if (mod.RichReadme)
    text += *mod.RichReadme;
  else
    text += mod.Description + "\n" +
            TranslatedFormat("<noparse>A mod by {0} for game version {1}</noparse>", Unparsed(mod.Author),
                             Unparsed(mod.GameVersion));
  ModListBehaviour->ModDescription->SetText(text);
}

void ModEntryBehaviour::PointerDown(const PointerEvent& event) {
  if (!event.IsPrimary()) return;
  const float now = Time::RealNow();
  // The starting value of minus infinity keeps the very first press from counting as a second one.
  // Each press also opens the next pair: presses at 10.0, 10.2 and 10.4 seconds switch the mod
  // twice.
  if (now - lastClickTime < DoublePressTime) ToggleMod();
  lastClickTime = now;
}

void ModEntryBehaviour::ToggleMod() {
  if (isBusy || !ModMeta) return;
  ModLoader::SetModActive(ModMeta, !ModMeta->Active);
  // Reads the state back from the metadata, so the marks follow what the loader made of the
  // request and not the request itself.
  UpdateUi();
}

void ModEntryBehaviour::TrustMod() {
  // An open dialog of any kind blocks the question, so repeated presses do not stack dialogs.
  if (isBusy || DialogBox::IsAnyDialogboxOpen()) return;
  const std::string question =
      "<b>" + Translated("Are you sure?") + "</b>\r\n" +
      Translated("This mod could seriously harm your computer. It could also be fine.") + "\r\n" +
      Translated("Do you want to continue? This cannot be undone.");
  // `ForceReload` tests `isBusy` again, since a recompile may have begun while the question stood
  // open.
  DialogBoxManager::Dialog(question, {{"Cancel"}, {"Continue", true, [self = Ref(this)] {
                                                     if (self) self->ForceReload();
                                                   }}});
}

void ModEntryBehaviour::ForceReload() {
  if (isBusy) return;
  HideMarksWhileCompiling();
  StartRoutine(Recompile());
}

void ModEntryBehaviour::HideMarksWhileCompiling() {
  // Hides the state marks and the buttons that would change the mod meanwhile. The upload button
  // stays, and `UploadMod` turns its press away through `isBusy`.
  for (const Ref<GameObject>& element : {ActiveCheck, InactiveCheck, SuspiciousCheck, ErrorCheck,
                                         ToggleModButton, RecompileButton, TrustButton})
    ShowActive(element, false);
  ShowActive(CompilingCheck, true);
}

Routine ModEntryBehaviour::Recompile() {
  isBusy = true;
  // Old errors would otherwise stand beside the compiling mark as if they were new.
  Description->SetText("");
  co_await RealSeconds(kRecompilePause);

  // The local pointer keeps the metadata alive through the waits below, even if `ModMeta` is
  // changed or cleared meanwhile.
  if (const std::shared_ptr<ModMetaData> mod = ModMeta) {
    auto result = std::make_shared<ModCompilation>();
    // Made outside the co_await: GCC 12 destroys the captures of a lambda inside one twice.
    std::function<Task<void>()> recompile = [mod, result] {
      Task<ModCompilation> task = BackgroundItemLoader::RecompileMod(mod);
      // `DoAsyncTask` takes work without a result, so an outer task waits for the compilation and
      // leaves its value in the shared `result`, which is read once the co_await is over.
      return Task<void>([task, result] { *result = task.Get(); });
    };
    co_await BackgroundItemLoader::DoAsyncTask(std::move(recompile), mod->Name, "Processing",
                                               ModLoader::GetThumbnail(mod));
    BackgroundItemLoader::ProcessModCompilationResult(*result, mod);
    co_await RealSeconds(kRecompilePause);
  }

  UpdateUi();
  // `ModMeta` is read anew after the waits. An entry that has lost its mod has nothing to show,
  // and `UpdateUi` has returned without touching it.
  if (!ModMeta) Destroy(object);
  isBusy = false;
}

void ModEntryBehaviour::OpenInWorkshop() {
  if (!ModMeta) return;
  // The mod's own identity goes first; the creator's one serves only when that is blank.
  const std::string& identity =
      utf8::IsBlank(ModMeta->UGCIdentity) ? ModMeta->CreatorUGCIdentity : ModMeta->UGCIdentity;
  const std::string site = WorkshopSite();
  // The identifier comes from a file anyone may have written.
  if (utf8::IsBlank(identity) || site.empty()) return;
  // Escaping keeps the identifier within the id parameter, so that a character such as & cannot
  // begin another one.
  Utils::OpenURL(site + "/sharedfiles/filedetails/?id=" + http::Escape(identity));
}

void ModEntryBehaviour::UploadMod() {
  if (isBusy || !ModMeta) return;
  const std::string question = TranslatedFormat("Do you want to upload {0} to the workshop?",
                                                "\"" + Utils::EscapeRichText(ModMeta->Name) + "\"");
  DialogBoxManager::Dialog(question, {{"Yes", true,
                                       [self = Ref(this)] {
                                         // The conditions from the top are tested again, because
                                         // the entry, its mod and `isBusy` may all have changed
                                         // before the answer.
                                         if (!self || self->isBusy || !self->ModMeta) return;
                                         // `ModLoader::UploadMod` reports its own refusals in a
                                         // dialog and returns normally. Only what it throws ends
                                         // up here as a notification.
                                         try {
                                           ModLoader::UploadMod(self->ModMeta);
                                         } catch (const std::exception& failure) {
                                           if (UISoundBehaviour::Main) UISoundBehaviour::Main->Error();
                                           NotificationControllerBehaviour::Show(
                                               Translated("Unable to upload mod") + "\n" + failure.what());
                                         }
                                       }},
                                      {"No"}});
}

}  // namespace game
