#include "interaction/dialogs/notifications.h"

#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/settings/preferences.h"
#include "interaction/widgets/room_beside.h"

namespace game {
namespace {

/// Canvas units that a notification slides beyond the width of its text.
constexpr float kSlideMargin = 100;
/// Canvas units kept between the notifications and a panel they stand beside.
constexpr float kBesideGap = 18;
/// The narrowest that they get beside a panel, in canvas units: about a short sentence a line.
constexpr float kNarrowest = 300;

struct Postbox {
  std::vector<std::string> backlog;
  Event<std::string> shown;
};

/// A hint's words for a touch screen stand under its key with ".touch" added, as those of the first steps
/// do, so that a notice never asks a phone for a key.
std::string ForInputInUse(const std::string& hint) {
  if (!input::IsTouchMode()) return hint;
  std::string touch = hint + ".touch";
  return LocalizationSystem::GetLocalizedValue(touch).empty() ? hint : touch;
}

const char* ColourOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "blue";
    case LogLevel::Warning: return "yellow";
    case LogLevel::Error: return "orange";
    case LogLevel::Exception: return "red";
  }
  return "white";
}

}  // namespace

COMPONENT(NotificationControllerBehaviour) {
  type.Authored(FIELDS(NotificationPrefab, NotificationLifetime, MaximumAllowedNotifications, startingHints));
}

void NotificationControllerBehaviour::Show(std::string_view text) {
  if (main && !main->IsBeingDestroyed())
    main->StartRoutine(main->Display(Translated(text)));
  else
    Service<Postbox>().backlog.emplace_back(text);
}

Event<std::string>& NotificationControllerBehaviour::Shown() { return Service<Postbox>().shown; }

void NotificationControllerBehaviour::OnFirstFrame() {
  main = this;
  for (const std::string& hint : startingHints) Show(ForInputInUse(hint));
  for (const std::string& text : std::exchange(Service<Postbox>().backlog, {})) Show(text);
  logListener.emplace([this](LogLevel level, std::string_view text) {
    const std::scoped_lock lock(logMutex);
    logged.emplace_back(level, text);
  });
}

void NotificationControllerBehaviour::OnFrame() {
  StayBesidePanel();
  std::unique_lock lock(logMutex);
  const auto entries = std::exchange(logged, {});
  lock.unlock();
  if (!UserPreferenceManager::Current().LogDebugMessages) return;
  for (const auto& [level, text] : entries)
    Show(fmt::format("<color=\"{}\">{}</color>", ColourOf(level), text));
}

Routine NotificationControllerBehaviour::Display(std::string text) {
  if (notificationObjects.size() > MaximumAllowedNotifications) {
    Destroy(notificationObjects.front());
    notificationObjects.erase(notificationObjects.begin());
  }
  const Ref<GameObject> notification = Instantiate(NotificationPrefab, object);
  notification->GetComponentInChildren<Text>(Search::IncludeInactive)->SetText(text);
  notificationObjects.push_back(notification);
  Shown()(text);

  co_await RealSeconds(NotificationLifetime);
  std::erase(notificationObjects, notification);
  Destroy(notification);
}

void NotificationControllerBehaviour::StayBesidePanel() {
  RectTransform& list = RectTransform::Of(*object);
  if (!authoredWidth) authoredWidth = list.Width();
  const std::optional<float> room = RoomBeside(list, besidePanel.Get(), kBesideGap);
  const float width = room ? Clamp(*room, kNarrowest, *authoredWidth) : *authoredWidth;
  if (list.Width() != width) list.SetWidth(width);
}

COMPONENT(NotificationAnimationBehaviour) { type.Authored(FIELDS(OffsetCurve)); }

void NotificationAnimationBehaviour::OnCreate() { text = object->GetComponentInChildren<Text>(); }

void NotificationAnimationBehaviour::OnBeforeDraw() {
  t += Time::RealDelta();
  const float away = OffsetCurve.Evaluate(t / NotificationControllerBehaviour::GetNotificationLifetime());
  RectTransform& card = RectTransform::Of(*object);
  // A card never grows wider than its row, which the list narrows beside a panel.
  if (const Ref<LayoutElement> element = object->GetComponent<LayoutElement>()) {
    if (!authoredMaxWidth) authoredMaxWidth = element->MaxSize().x;
    const float row = card.ParentRect()->Width();
    const float most = row > 0 ? Min(*authoredMaxWidth, row) : *authoredMaxWidth;
    if (element->MaxSize().x != most) element->SetMaxSize({most, element->MaxSize().y});
  }
  card.RebuildLayout();
  card.SetOffset({away * (text->Rect().Width() + kSlideMargin), 0});
  card.ParentRect()->SetSize({0, card.Height()});
}

}  // namespace game
