/*
 * Fits the outermost canvas to the window and gives nested canvases its scale. Layout is driven
 * from the root, which fits itself again before each rebuild, so a resized window needs no notice
 * of its own.
 */
#include "engine/ui/canvas.h"

#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas_stack.h"
#include "engine/ui/selectable.h"

namespace engine {

COMPONENT(Canvas) { type.Authored(FIELDS(referenceSize, order)); }

COMPONENT(CanvasGroup) {
  type.Authored(FIELDS(alpha, blocksPointer));
  type.Authored(ACCESSORS(Interactable));
}

COMPONENT(Clip) {}

bool Canvas::IsRoot() const {
  // The search starts at the parent, since from here it would find this canvas itself.
  const Ref<GameObject> holder = object->Parent();
  return !holder || !holder->GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactor() const {
  if (!IsRoot()) return object->Parent()->GetComponentInParent<Canvas>()->ScaleFactor();
  // A screen held upright fits the reference turned with it, so that a phone's interface is as large to
  // the eye as a monitor's. On a screen lying down this changes nothing.
  const Vec2 screen = Max(window::Size(), Vec2(1));
  // At least 1, so that the divisions below cannot be by zero.
  const Vec2 reference = Max(referenceSize, Vec2(1));
  const Vec2 fit = screen / reference;
  const Vec2 turned = screen / Vec2(reference.y, reference.x);
  // Reference 1920x1080 on a 1080x1920 screen: the plain fit gives 0.5625, the turned one 1, so
  // the scale is 1.
  return Max(Min(fit.x, fit.y), Min(turned.x, turned.y));
}

void Canvas::OnCreate() {
  if (IsRoot()) FitScreen();
}

void Canvas::OnEnable() {
  Widget::OnEnable();
  ui::Stack().Add(*this);
  if (IsRoot()) FitScreen();
}

void Canvas::OnDisable() {
  Widget::OnDisable();
  ui::Stack().Remove(*this);
}

void Canvas::FitScreen() {
  const Vec2 scale(ScaleFactor());
  if (object->LocalScale() != scale) object->SetLocalScale(scale);
  RectTransform& root = Rect();
  root.SetAnchor({});
  // In canvas units: at scale 2, a window 1920 wide is 960.
  root.SetSize(window::Size() / scale);
  root.SetOffset(window::Size() * 0.5f);
}

void Canvas::UpdateLayout() {
  if (!IsRoot()) return;
  FitScreen();
  Rect().RebuildLayout();
}

void CanvasGroup::SetInteractable(bool value) {
  // The value is kept even while the group is off; only the refresh is skipped then.
  if (std::exchange(interactable, value) == value || !IsActiveAndEnabled()) return;
  for (Ref<Selectable> control : object->GetComponentsInChildren<Selectable>()) control->RefreshState();
}

}  // namespace engine
