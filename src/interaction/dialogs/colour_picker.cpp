/*
 * Runs the colour picker, in which a square, a hue bar and a hex field edit one colour. Picks go
 * to hsv first and the colour is derived from it; typed hex sets the colour, and FollowColour
 * brings hsv along before the next draw. Open and Close change the dialog count and the UI blocker
 * in pairs, guarded by IsOpen.
 */
#include "interaction/dialogs/colour_picker.h"

#include "core/global.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "interaction/dialogs/dialog_box.h"

namespace game {

COMPONENT(PickerArea) {
  type.Runtime(FIELDS(OnPick));
  type.Receives<msg::PointerDown>(&PickerArea::Pick);
  type.Receives<msg::PointerDrag>(&PickerArea::Pick);
}

void PickerArea::Pick(const PointerEvent& event) {
  const Bounds box = RectTransform::Of(*object).ScreenBounds();
  // The point is clamped to the box, so a drag may leave it. In a box from (100, 50) of size 200
  // by 100, a pointer at (350, 100) becomes (300, 100) and gives (1, 0.5).
  OnPick((box.ClosestPoint(event.position) - box.min) / box.Size());
}

COMPONENT(ColorpickerDialogBehaviour) {
  type.Authored(FIELDS(Title, Description, SaturationValueBox, SaturationValueHandle, HueBar, HueHandle,
                       HexField, Preview));
  type.Runtime(FIELDS(CurrentColor, OnApply, OnCancel));
  type.Operations(METHODS(Apply, Cancel, Close));
}

void ColorpickerDialogBehaviour::OnCreate() {
  Instance = this;
  SaturationValueBox->OnPick.Add(this, [this](Vec2 point) { PickHsv({hsv.x, point.x, point.y}); });
  HueBar->OnPick.Add(this, [this](Vec2 point) { PickHsv({point.y, hsv.y, hsv.z}); });
  HexField->onValueChanged.Add(this, &ColorpickerDialogBehaviour::ReadHexField);
  object->SetActive(false);
}

void ColorpickerDialogBehaviour::OnBeforeDraw() {
  static const Symbol kHue("_Hue");
  FollowColour();
  SaturationValueBox->object->GetComponent<Image>()->material->values.SetFloat(kHue, hsv.x);
  const Vec2 box = RectTransform::Of(*SaturationValueBox->object).Area().Size();
  // Offsets run right and down from zero at full value. In a box of 200 by 100, saturation 0.25
  // and value 0.5 give (50, -50).
  SaturationValueHandle->SetOffset(box * Vec2(hsv.y, hsv.z - 1));
  HueHandle->SetOffset({0, RectTransform::Of(*HueBar->object).Height() * (hsv.x - 1)});
  Preview->color = CurrentColor;
}

void ColorpickerDialogBehaviour::Open(Color initial) {
  if (IsOpen) return;
  IsOpen = true;
  CurrentColor = initial;
  hsv = initial.ToHsv();
  object->SetActive(true);
  WriteHexField();
  ++DialogBox::OpenDialogboxCount;
  if (Global::main) Global::main->AddUiBlocker();
}

void ColorpickerDialogBehaviour::Apply() {
  OnApply(CurrentColor);
  Close();
}

void ColorpickerDialogBehaviour::Cancel() {
  // Closes before raising the event, so a handler may open the picker again. Apply does the
  // reverse, and an Open from its handler does nothing.
  Close();
  OnCancel();
}

void ColorpickerDialogBehaviour::Close() {
  if (!IsOpen) return;
  IsOpen = false;
  object->SetActive(false);
  --DialogBox::OpenDialogboxCount;
  if (Global::main) Global::main->RemoveUiBlocker();
}

void ColorpickerDialogBehaviour::PickHsv(Vec3 picked) {
  hsv = picked;
  CurrentColor = Color::FromHsv(hsv.x, hsv.y, hsv.z);
  WriteHexField();
}

void ColorpickerDialogBehaviour::ReadHexField(const std::string& text) {
  // Text that is not a colour, such as a half-typed one, leaves the colour as it was.
  CurrentColor = Color::FromHex(text).value_or(CurrentColor);
}

void ColorpickerDialogBehaviour::WriteHexField() {
  // A notification would send the text back through ReadHexField while a pick is being written.
  HexField->SetTextWithoutNotify("#" + CurrentColor.ToHex());
}

void ColorpickerDialogBehaviour::FollowColour() {
  if (CurrentColor == Color::FromHsv(hsv.x, hsv.y, hsv.z)) return;
  const Vec3 now = CurrentColor.ToHsv();
  // Typing a grey while the hue is 0.6 gives saturation 0, so the hue stays 0.6 and its handle
  // does not jump.
  hsv = {now.y > 0 ? now.x : hsv.x, now.y, now.z};
  // Derived again from hsv, so that the comparison above holds on the next draw.
  CurrentColor = Color::FromHsv(hsv.x, hsv.y, hsv.z);
}

}  // namespace game
