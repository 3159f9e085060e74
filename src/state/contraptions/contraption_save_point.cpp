/*
 * Saves ObjectsToSave under NameToSave and reports the outcome. Serialise replaces a blank name,
 * writes the files under a guard, tells the player and then rebuilds the catalog's buttons. DoSave
 * sets lockName first, which makes SetName ignore edits until Serialise clears it.
 */
#include "state/contraptions/contraption_save_point.h"

#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "frontend/localization/localized_format.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "state/contraptions/contraption_outline.h"
#include "state/contraptions/contraption_serialiser.h"
#include "state/object_state_converter.h"

namespace game {

COMPONENT(ContraptionSavePoint) {
  type.Runtime(FIELDS(ObjectsToSave, NameToSave, NewOrigin, NameField));
  type.Operations(METHODS(DoSave, SetName, Focus));
}

void ContraptionSavePoint::Serialise() {
  if (utf8::IsBlank(NameToSave)) NameToSave = fmt::format("Contraption {}", Random::RangeInt(1000, 9999));
  // A failure comes back as false instead of ending the method, so the player gets a message and
  // the lock is released either way.
  const bool saved = Guarded(this, "saving", [&] { WriteFiles(); });
  NotificationControllerBehaviour::Show(
      TranslatedFormat(saved ? "<b>{0}</b> saved succesfully" : "<b>{0}</b> saved with errors", NameToSave));
  lockName = false;

  // The outcome of the save is already settled here, so trouble with the buttons gets a dialog of
  // its own.
  try {
    CatalogBehaviour::Main->CreateItemButtons();
  } catch (const std::exception& error) {
    DialogBoxManager::Notification(
        fmt::format("Something happened. Please show this message to the developer:\n{}", error.what()));
    LogError("{}", error.what());
  }
}

void ContraptionSavePoint::WriteFiles() const {
  // Converted once, so that the picture and the data file show the same states. The outline uses
  // the same NewOrigin to line up with them. A step that throws keeps the later ones from running.
  const std::vector<ObjectState> states = ObjectStateConverter::Convert(ObjectsToSave, NewOrigin);
  ContraptionSerialiser::SaveThumbnail(states, NameToSave);
  ContraptionSerialiser::SaveContraption(NameToSave, states);
  ContraptionOutlineSerialiser::SaveOutline(NameToSave, ObjectsToSave, NewOrigin);
}

void ContraptionSavePoint::DoSave() {
  lockName = true;
  Serialise();
}

void ContraptionSavePoint::SetName(const std::string& name) {
  if (!lockName) NameToSave = name;
}

Routine ContraptionSavePoint::FocusLater() {
  co_await EndOfFrame();
  // Checked after the wait, since the field may have gone by the end of the frame.
  if (NameField) ui::Select(NameField->object);
}

}  // namespace game
