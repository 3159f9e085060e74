/*
 * Keeps the selection as an ordered list, with a set beside it for membership tests and a revision
 * number that grows when they change. Append, Empty and Deselect are the places that alter these,
 * and they keep them in step. The public operations then refresh the outlines and raise
 * SelectionChanged. RefreshOutlines compares the revision, among other things, with that of its
 * last run and returns early if nothing differs.
 */
#include "interaction/selection/selection_controller.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/tools/drag/drag_tool.h"
#include "mods/mod_api.h"

namespace game {

COMPONENT(SelectionController) { type.Runtime(FIELDS(SelectionChanged)); }

SelectionController::Bodies SelectionController::LiveObjects() const {
  Bodies live = selected;
  std::erase_if(live, [](Ref<PhysicalBehaviour> body) { return !body; });
  return live;
}

std::vector<Ref<GameObject>> SelectionController::LiveSceneObjects() const {
  std::vector<Ref<GameObject>> objects;
  for (Ref<PhysicalBehaviour> body : LiveObjects()) objects.push_back(body->object);
  return objects;
}

void SelectionController::Select(Ref<PhysicalBehaviour> body, bool add) {
  // An unselectable body leaves the old selection in place even without `add`, whereas the
  // overload for several bodies empties it first.
  if (!body->Selectable) return;
  if (!add) {
    // Has to come before Empty, which clears the list that this walks.
    ReportAllDeselected();
    Empty();
  }
  Append(body);
  SelectionChanged();
  RefreshOutlines();
}

void SelectionController::Select(std::span<const Ref<PhysicalBehaviour>> bodies, bool add) {
  // The caller may have passed the selection itself.
  const Bodies given(bodies.begin(), bodies.end());
  if (!add) Empty();
  for (Ref<PhysicalBehaviour> body : given)
    if (body && body->Selectable) Append(body);
  RefreshOutlines();
  SelectionChanged();
}

void SelectionController::Deselect(Ref<PhysicalBehaviour> body) {
  if (body) ModAPI::InvokeItemDeselected(this, body);
  // A destroyed body is taken out too, although mods are not told of it.
  std::erase(selected, body);
  members.erase(body);
  ++revision;
  RefreshOutlines();
  SelectionChanged();
}

void SelectionController::ClearSelection() {
  ReportAllDeselected();
  Empty();
  RefreshOutlines();
  SelectionChanged();
}

void SelectionController::SetHovering(Ref<PhysicalBehaviour> body) {
  hovered = body;
  RefreshOutlines();
}

void SelectionController::RefreshOutlines() {
  const OutlineState state{hovered, DragTool::GetHeldObject(), revision, Global::main->UILock()};
  if (state == outlinedFor) return;
  outlinedFor = state;

  const auto mayShow = [&state](Ref<PhysicalBehaviour> body) { return !state.hidden && body != state.held; };
  // Switches off only the outlines that are no longer wanted.
  for (Ref<PhysicalBehaviour> body : outlined)
    if (body && !(mayShow(body) && (body == hovered || IsSelected(body)))) body->SetShowOutline(false);

  outlined.clear();
  const auto show = [&](Ref<PhysicalBehaviour> body) {
    if (!body || !mayShow(body)) return;
    body->SetShowOutline(true);
    outlined.push_back(body);
  };
  // A body that is both hovered and selected is listed twice, which merely repeats the same calls.
  show(hovered);
  for (Ref<PhysicalBehaviour> body : selected) show(body);
}

void SelectionController::UserDeleteSelection() {
  std::vector<std::string> names;
  for (Ref<PhysicalBehaviour> body : LiveObjects()) {
    const Ref<GameObject> root = body->object->Root();
    // Selected bodies can share a root, and one that is already on its way out is not destroyed
    // again.
    if (!body->Deletable || root->IsBeingDestroyed()) continue;
    root->Send<msg::OnUserDelete>();
    Destroy(root);
    // Each name is announced once, however many items bear it.
    if (!Contains(names, root->Name())) names.push_back(root->Name());
  }
  for (const std::string& name : names)
    NotificationControllerBehaviour::Show(fmt::format("<b>{}</b> removed", utf8::ToUpper(name)));
}

void SelectionController::Append(Ref<PhysicalBehaviour> body) {
  // A body that is already selected keeps its place and is not reported again.
  if (!members.insert(body).second) return;
  selected.push_back(body);
  ++revision;
  ModAPI::InvokeItemSelected(this, body);
}

void SelectionController::Empty() {
  selected.clear();
  members.clear();
  ++revision;
}

void SelectionController::ReportAllDeselected() const {
  for (Ref<PhysicalBehaviour> body : LiveObjects()) ModAPI::InvokeItemDeselected(this, body);
}

}  // namespace game
