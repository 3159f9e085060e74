/*
 * Runs the panel that rearranges the drawing layer and order of bodies, along with its keyboard
 * shortcuts. Toggle copies the live selection into Targets, and Follow keeps the panel above those
 * bodies each frame. Every change goes through Edit, which picks the bodies, applies one operation
 * to each and refreshes the displays. The sorting itself lives in the SerialisedLayerBehaviour
 * that LayeringsOf finds or adds on each body.
 */
#include "interaction/arrange/layer_editor.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "interaction/arrange/serialised_layer.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/popup_placement.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/selection_controller.h"

namespace game {
namespace {

using Layering = SerialisedLayerBehaviour;

// In the order of the panel's buttons, since UpdateDisplays pairs the two by index.
constexpr int kCommands[] = {Layering::kUp, Layering::kDown, Layering::kFront, Layering::kBack};

// Bodies that are gone, inactive or without a sprite renderer are skipped, so the result can be
// shorter than the input and its indices need not match.
Found<Layering> LayeringsOf(const std::vector<Ref<PhysicalBehaviour>>& bodies) {
  Found<Layering> layerings;
  for (Ref<PhysicalBehaviour> body : bodies)
    // A switched-off body, such as a limb that has come off, would not create the component that it is given.
    if (body && body->spriteRenderer && body->object->IsActive())
      layerings.push_back(body->object->GetOrAddComponent<Layering>());
  return layerings;
}

/// The number that they all share, or dashes.
std::string Common(const Found<Layering>& layerings, int (*number)(Layering::Sorting)) {
  const auto of = [&](Ref<Layering> layering) { return number(Layering::GetSortingFor(*layering->phys)); };
  const auto differs = [&](Ref<Layering> layering) { return of(layering) != of(layerings[0]); };
  // Orders 3 and 3 show "3", while 3 and 4 show dashes. The test for an empty list also guards the
  // access to the first element below.
  if (layerings.empty() || std::any_of(layerings.begin(), layerings.end(), differs)) return "--";
  return std::to_string(of(layerings[0]));
}

}  // namespace

COMPONENT(LayerEditorController) {
  type.Authored(FIELDS(Container, LayerDisplay, OrderDisplay, normalColor, selectedColor));
  type.Runtime(FIELDS(Targets));
  type.Operations(METHODS(Hide, BringToFront, SendToBack, MoveLayer, RawOffsetLayer, RawOffsetOrder));
  type.Order(1);  // after the hub, which leaves Escape alone while the panel is open
}

void LayerEditorController::OnCreate() {
  Instance = this;
  Container->SetActive(false);
}

void LayerEditorController::OnFrame() {
  if (Global::ActiveUiBlock() || DialogBox::IsAnyDialogboxOpen()) return;
  if (InputSystem::Down("arrangeSelection")) Toggle();
  if (InputSystem::Down("arrangeFront")) BringToFront();
  if (InputSystem::Down("arrangeBack")) SendToBack();
  if (InputSystem::Down("arrangeDown")) MoveLayer(Layering::kDown);
  if (InputSystem::Down("arrangeUp")) MoveLayer(Layering::kUp);

  // The shortcuts above work with the panel closed too; only closing and following need it open.
  if (!IsOpen()) return;
  if (input::Pressed(Key::Escape) || Targets.empty())
    Hide();
  else if (!Follow())
    Container->SetActive(false);
}

void LayerEditorController::Show() {
  // The panel is active while Follow places it, and is switched off again if no target is left.
  Container->SetActive(true);
  Container->SetActive(Follow());
  if (IsOpen()) UpdateDisplays();
}

void LayerEditorController::Hide() {
  Container->SetActive(false);
  Targets.clear();
}

void LayerEditorController::Toggle() {
  if (IsOpen()) return Hide();
  // Targets must be filled before Show, which places the panel by them.
  Targets = SelectionController::Main->LiveObjects();
  Show();
}

// Places the panel at the average x and the highest y of the remaining targets, and returns false
// if there are none. Bodies at (0, 1) and (4, 3) give the point (2, 3).
bool LayerEditorController::Follow() {
  Vec2 above{0, -kInfinity};
  int count = 0;
  for (Ref<PhysicalBehaviour> body : Targets) {
    if (!body) continue;
    above = {above.x + body->object->Position().x, Max(above.y, body->object->Position().y)};
    ++count;
  }
  // The count is tested first, as it is also the divisor.
  if (count > 0) PlaceOnScreen(*Container, Global::main->camera->WorldToScreen({above.x / count, above.y}));
  return count > 0;
}

void LayerEditorController::UpdateDisplays() {
  const Found<Layering> layerings = LayeringsOf(Targets);
  LayerDisplay->SetText(
      Common(layerings, [](Layering::Sorting sorting) { return static_cast<int>(sorting.layer); }));
  OrderDisplay->SetText(Common(layerings, [](Layering::Sorting sorting) { return sorting.order; }));

  // The highlight follows the first target alone. LayeringsOf may have skipped that body, in which
  // case the first entry belongs to another one and 0 is used instead.
  const int last = !layerings.empty() && layerings[0]->phys == Targets[0] ? layerings[0]->lastSelected : 0;
  const auto buttons = Container->GetComponentsInChildren<HasTooltipBehaviour>();
  // at() throws if the panel has fewer buttons with tooltips than there are commands.
  for (size_t i = 0; i < std::size(kCommands); ++i)
    buttons.at(i)->object->GetComponent<Graphic>()->color =
        last == kCommands[i] ? selectedColor : normalColor;
}

// An open panel edits the bodies it was opened for, even if the selection has changed since;
// otherwise the current selection is edited. The displays are refreshed afterwards because they
// read the sorting back from the bodies.
void LayerEditorController::Edit(const std::function<void(Layering&)>& edit) {
  for (Ref<Layering> layering :
       LayeringsOf(IsOpen() ? Targets : SelectionController::Main->SelectedObjects()))
    edit(*layering);
  UpdateDisplays();
}

void LayerEditorController::BringToFront() { Edit(&Layering::BringToFront); }
void LayerEditorController::SendToBack() { Edit(&Layering::SendToBack); }

void LayerEditorController::MoveLayer(int delta) {
  Edit([&](Layering& layering) { layering.MoveLayer(delta); });
}

void LayerEditorController::RawOffsetLayer(bool up) {
  Edit([&](Layering& layering) {
    const Layering::Sorting now = Layering::GetSortingFor(*layering.phys);
    // The order within the layer is kept. If NextLayer has no layer to offer, the body stays as it
    // is.
    if (const auto next = Layering::NextLayer(now.layer, up ? 1 : -1)) layering.SetOrder({*next, now.order});
  });
}

void LayerEditorController::RawOffsetOrder(bool up) {
  Edit([&](Layering& layering) {
    const Layering::Sorting now = Layering::GetSortingFor(*layering.phys);
    // Only the order changes, by one step and without a limit here: 3 becomes 4 or 2, and the
    // layer stays.
    layering.SetOrder({now.layer, now.order + (up ? 1 : -1)});
  });
}

}  // namespace game
