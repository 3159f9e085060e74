/*
 * Runs a keypad puzzle whose code is checked over HTTP. Each `EggBehaviour` key appends its number
 * to `TextMesh`, and the key that completes the code hands it to `OffsetGridBehaviour::CheckCode`.
 * The answer comes back through a callback to `Handle`; a right code goes on to `Inform`, which
 * downloads a picture and calls back a second time. `OffsetAlternateBehaviour` runs a closing
 * sequence of its own that fetches a last file and returns to the menu. Downloads run in tasks
 * that the routines look at once a frame, so the game goes on meanwhile.
 */
#include "frontend/puzzle/keypad.h"

#include <stdexcept>

#include "core/global.h"
#include "core/utils/web.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/store.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/input/input_system.h"
#include "mods/mod_api.h"
#include "world/maps/map_config.h"

namespace game {
namespace {

constexpr float kCheckPause = 0.3f;
constexpr int kFlashes = 8;
constexpr float kFlashSeconds = 0.1f;
constexpr float kBlipSeconds = 1.9f;
constexpr float kInformPause = 0.5f;

const Color kChecking{0, 1, 1, 1};
const Color kErrorColour{1, 0, 0, 1};
const Color kIncorrectColour{1, 0.92156863f, 0.015686275f, 1};
const Color kCompleteColour{0, 1, 0, 1};

constexpr std::string_view kFinalFile = "final-file";

/// Brings the body of the address down, or says why not. No address, no request.
Task<std::string> Fetch(std::string address) {
  return Task([address = std::move(address)] {
    // Thrown inside the task, so that a missing address reaches `FailureOf` like any failed
    // download.
    if (address.empty()) throw std::runtime_error("no address is set");
    return Utils::HttpDownload(address).Get();
  });
}

/// What the task failed with, or nothing once it succeeded.
template <class T>
std::optional<std::string> FailureOf(const Task<T>& task) {
  try {
    // `Get` throws what the task failed with. The routines wait for `IsDone` before they come
    // here, so that this does not hold up a frame.
    task.Get();
    return std::nullopt;
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

/// Writes a finished download into the working folder. Any failure is logged and answered with false.
bool Save(const Task<std::string>& download, std::string_view name) {
  const std::optional<std::string> failure = FailureOf(download);
  if (failure) {
    LogError("Could not download {}: {}", name, *failure);
    return false;
  }
  try {
    // `FailureOf` has already called `Get` on this task, so this relies on the result being there
    // to read more than once.
    WriteFile(host::WorkingFolder() / name, download.Get());
    return true;
  } catch (const std::exception& error) {
    LogError("Could not write {}: {}", name, error.what());
    return false;
  }
}

}  // namespace

std::string puzzle::Address(std::string_view key) {
  try {
    // Stored text that is not Base64 gives an empty address, which `Fetch` and `CheckCode` turn
    // into an ordinary failure.
    return FromBase64(store::GetString(key));
  } catch (const std::invalid_argument&) {
    return "";
  }
}

// ---- One key

COMPONENT(EggBehaviour) { type.Authored(FIELDS(Number, TextMesh)); }

void EggBehaviour::OnCreate() {
  canEnter = true;
  enteredCode.clear();
  // The sound and the controller are looked for upwards from the key, so keys under one keypad can
  // share them. The sprite is the key's own, as its bounds are the area to press.
  audioSource = object->GetComponentInParent<AudioSource>();
  controller = object->GetComponentInParent<OffsetGridBehaviour>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
}

void EggBehaviour::OnEnable() { object->SetName(fmt::format("{} button", Number)); }

void EggBehaviour::OnFrame() {
  if (!canEnter || !TextMesh || !spriteRenderer || TextMesh->GetText().size() == CodeLength) return;
  if (!InputSystem::Down("drag") || !Global::main) return;
  if (!spriteRenderer->WorldBounds().Contains(Global::main->MousePosition)) return;

  if (audioSource) audioSource->PlayOneShot(audioSource->clip);
  TextMesh->SetText(TextMesh->GetText() + std::to_string(Number));
  if (TextMesh->GetText().size() != CodeLength) return;
  // Copied now, because `Check` writes "Checking~" over the typed code before sending it.
  enteredCode = TextMesh->GetText();
  // Stays false until `Flash` ends a failed attempt, so this key takes no press while an answer is
  // awaited.
  canEnter = false;
  StartRoutine(Check());
}

Routine EggBehaviour::Check() {
  co_await Seconds(kCheckPause);
  TextMesh->color = kChecking;
  TextMesh->SetText("Checking~");
  co_await Seconds(kCheckPause);
  if (!controller) co_return;
  StartRoutine(controller->CheckCode(enteredCode,
                                     [self = Ref<EggBehaviour>(this)](OffsetGridBehaviour::Result result) {
                                       // The requests may outlast the key, hence the test. For a
                                       // right code this runs twice, first from `CheckCode` and
                                       // then from `Inform`.
                                       if (self) self->Handle(static_cast<int>(result));
                                     }));
}

void EggBehaviour::Handle(int result) {
  using Result = OffsetGridBehaviour::Result;
  switch (static_cast<Result>(result)) {
    case Result::E:
      TextMesh->SetText("ERROR");
      TextMesh->color = kErrorColour;
      StartRoutine(Flash("", true));
      break;
    case Result::I:
      TextMesh->SetText("Incorrect");
      TextMesh->color = kIncorrectColour;
      StartRoutine(Flash("", true));
      break;
    case Result::V:
      // No `Flash` here: the attempt is still open, and the second call, once the picture has come
      // or failed, settles it.
      TextMesh->SetText("Receiving...");
      TextMesh->color = colors::kWhite;
      break;
    case Result::C:
      TextMesh->SetText(std::string(OffsetGridBehaviour::fn));
      TextMesh->color = kCompleteColour;
      // Leaves the name on display and `canEnter` false, so this key does not start another
      // attempt.
      StartRoutine(Flash(std::string(OffsetGridBehaviour::fn), false));
      break;
  }
}

Routine EggBehaviour::Flash(std::string text, bool enterAgain) {
  TextMesh->enabled = true;
  // Eight changes of 0.1 seconds make four blinks in about 0.8 seconds, beginning with the text
  // hidden. The text is switched on explicitly afterwards, so an odd count would not leave it
  // invisible.
  for (int flash = 0; flash < kFlashes; ++flash) {
    TextMesh->enabled = !TextMesh->enabled;
    co_await Seconds(kFlashSeconds);
  }
  TextMesh->SetText(std::move(text));
  TextMesh->enabled = true;
  TextMesh->color = colors::kWhite;
  canEnter = enterAgain;
}

// ---- The keypad

COMPONENT(OffsetGridBehaviour) { type.Authored(FIELDS(ToMove, Blip, Success, Failure, Error)); }

void OffsetGridBehaviour::OnCreate() { audioSource = object->GetComponent<AudioSource>(); }

void OffsetGridBehaviour::OnFrame() {
  timer += Time::Delta();
  // The blip changes state about every 1.9 seconds, so a full cycle of on and off takes about 3.8.
  if (timer <= kBlipSeconds) return;
  timer = 0;
  if (Blip) Blip->SetActive(!Blip->IsActiveSelf());
}

void OffsetGridBehaviour::PlayClip(const Asset<AudioClip>& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

Routine OffsetGridBehaviour::CheckCode(std::string given, Callback callback) {
  const std::string address = puzzle::Address(puzzle::kCheckAddressKey);
  const Task<bool> check([address, given] {
    if (address.empty()) throw std::runtime_error("no address is set");
    // The code is appended to the stored address, which must therefore end just where the code
    // belongs.
    return Utils::HttpGet<bool>(address + http::Escape(given)).Get();
  });
  while (!check.IsDone()) co_await NextFrame();

  if (const std::optional<std::string> failure = FailureOf(check)) {
    LogError("Could not check the code: {}", *failure);
    // Shown for any failure of the check, a missing address or an unreadable answer included; the
    // log has the actual reason.
    NotificationControllerBehaviour::Show("This puzzle requires an internet connection");
    PlayClip(Error);
    callback(Result::E);
    co_return;
  }
  const bool right = check.Get();
  PlayClip(right ? Success : Failure);
  callback(right ? Result::V : Result::I);
  if (!right) co_return;
  // Keeps "Receiving..." on display for at least half a second, however quick the download is.
  co_await Seconds(kInformPause);
  StartRoutine(Inform(std::move(callback)));
}

Routine OffsetGridBehaviour::Inform(Callback callback) {
  const Task<std::string> download = Fetch(puzzle::Address(puzzle::kPictureAddressKey));
  while (!download.IsDone()) co_await NextFrame();
  // A picture that did not come lets the player try again.
  const bool saved = Save(download, fn);
  // A picture that arrived but could not be written counts as a failure too, since `Save` covers
  // both steps.
  PlayClip(saved ? Success : Error);
  callback(saved ? Result::C : Result::E);
}

// ---- The end

COMPONENT(OffsetAlternateBehaviour) {
  type.Authored(FIELDS(Source));
  type.Operations(METHODS(Invalid));
}

void OffsetAlternateBehaviour::Invalid() {
  // A second call while it runs would bring the file down twice and leave the map twice.
  if (running) return;
  // Nothing clears this afterwards, as the sequence ends by leaving the map.
  running = true;
  StartRoutine(Sequence());
}

// The fixed waits add up to 12 seconds when the floodlights were on (2 + 5 + 5) and to 7 when they
// were off, plus the time of the download.
Routine OffsetAlternateBehaviour::Sequence() {
  co_await Seconds(2);
  if (Source) Source->Play();
  if (const Ref<MapConfig> map = MapConfig::Instance; map && map->Settings.Floodlights) {
    // The change is made on a copy and handed to `ApplySettings`, so the map gets it as a whole.
    EnvironmentalSettings dark = map->Settings;
    dark.Floodlights = false;
    map->ApplySettings(dark);
    co_await Seconds(5);
  }
  const Task<std::string> download = Fetch(puzzle::Address(puzzle::kFinalFileAddressKey));
  while (!download.IsDone()) co_await NextFrame();
  // A failed download is only logged by `Save`; the player returns to the menu either way.
  if (Save(download, kFinalFile)) ModAPI::Notify(fmt::format("Received {}", kFinalFile));
  co_await Seconds(5);
  LoadSceneGradually("Menu");
}

}  // namespace game
