/*
 * Checks the order of component callbacks and the lifetime of objects, messages, routines, events
 * and transforms in a scene. Most tests add witnesses, which write each callback into one shared
 * diary, then run frames and compare what TakeDiary returns with the expected order. The diary's
 * hook lets a test act from inside a callback, so that the scene is changed while it is being
 * walked. Destruction through Destroy waits for the end of a frame, which is why many tests run
 * one before they look at the result.
 */
#include <gmock/gmock.h>

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

MESSAGE(Poke, int);

// Reached as a service, so that all witnesses write to one list and their entries keep the order
// across objects.
struct Diary {
  std::vector<std::string> entries;
  /// Runs in every callback of every witness.
  std::function<void(Component&, std::string_view)> meddle;
};

// Leaves the list empty, so each check sees only what happened since the last one.
std::vector<std::string> TakeDiary() { return std::exchange(Service<Diary>().entries, {}); }

struct Witness : Component {
  // The entry is written before the hook runs, so it is kept even if the hook throws or destroys
  // this component.
  void Note(std::string_view what) {
    Service<Diary>().entries.push_back(object->Name() + " " + std::string(what));
    // The hook is copied before the call because it may clear itself while it runs, which would
    // otherwise destroy the function and its captures under its own feet.
    if (const auto meddle = Service<Diary>().meddle) meddle(*this, what);
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnAfterFrame() override { Note("after"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPoke(int) { Note("poke"); }

  // The count goes up in the loop's step, after the wait, so starting the routine counts nothing
  // and each resumption counts one.
  Routine Count(int* count) {
    for (;; ++*count) co_await NextFrame();
  }
  Routine Fail() {
    co_await Seconds(0.1f);
    throw std::runtime_error("inner failure");
  }
  // Passes through several kinds of wait and notes each one it gets past. The exception from Fail
  // comes out of the last co_await, so the note after it must not appear.
  Routine Tour() {
    co_await NextStep();
    Note(Time::InStep() ? "step" : "not a step");
    co_await EndOfFrame();
    Note("end");
    co_await Until([this] { return !enabled; });
    Note("until");
    co_await Fail();
    Note("unreachable");
  }
};

COMPONENT(Witness) { type.Receives<Poke>(&Witness::OnPoke); }

/// Keeps quiet, unlike a witness, but for its naps.
struct Sleeper : Component {
  Routine Nap() { co_await Seconds(0.1f); }
};

COMPONENT(Sleeper) {}

MESSAGE(Prod);

/// Answers another message.
struct Bystander : Component {
  void OnProd() {}
};
COMPONENT(Bystander) { type.Receives<Prod>(&Bystander::OnProd); }

Ref<Witness> MakeWitness(std::string_view name, Ref<GameObject> parent = nullptr) {
  return CreateObject(name, parent)->AddComponent<Witness>();
}

class SceneTest : public EngineTest {
 protected:
  // Hooks capture a test's locals by reference. This runs before the base class is torn down, so
  // callbacks during that teardown no longer reach locals that are gone.
  ~SceneTest() override { Service<Diary>().meddle = nullptr; }
};

TEST_F(SceneTest, CallbacksComeInTheirOrder) {
  const Ref<GameObject> parent = CreateObject("A");
  // While the parent is inactive, adding components calls nothing, so all the callbacks come
  // together on activation.
  parent->SetActive(false);
  MakeWitness("B", parent);
  parent->AddComponent<Witness>();
  EXPECT_THAT(TakeDiary(), ElementsAre());

  parent->SetActive(true);
  // The witness on B was added first, yet A comes first: the order is that of the hierarchy, and
  // each object is created and enabled before the next one is created.
  EXPECT_THAT(TakeDiary(), ElementsAre("A create", "A enable", "B create", "B enable"));
  Destroy(parent);
  // A second Destroy must change nothing: each object is disabled and destroyed once, after it has
  // had its whole last frame.
  Destroy(parent);
  EXPECT_TRUE(parent);
  Frames(1);
  EXPECT_THAT(TakeDiary(), ElementsAre("A first", "B first", "A frame", "B frame", "A after", "B after",
                                       "A disable", "A destroy", "B disable", "B destroy"));
  EXPECT_FALSE(parent);
}

TEST_F(SceneTest, ADeadReferenceThrowsAndNeverMatchesALaterObject) {
  const Ref<GameObject> first = CreateObject("First");
  Destroy(first);
  Frames(1);
  // Made only once the first is gone, so that a reference which was no more than a reused place
  // would match it.
  const Ref<GameObject> second = CreateObject("Second");
  EXPECT_NE(first, second);
  EXPECT_FALSE(first);
  EXPECT_THROW(first->Name(), std::runtime_error);
}

TEST_F(SceneTest, MessagesReachDisabledComponentsButNotInactiveObjects) {
  const Ref<Witness> top = MakeWitness("Top");
  const Ref<Witness> middle = MakeWitness("Middle", top->object);
  MakeWitness("Hidden", middle->object)->object->SetActive(false);
  middle->enabled = false;
  TakeDiary();
  top->object->Broadcast<Poke>(1);
  middle->object->SendUpwards<Poke>(1);
  // The broadcast goes down from Top to Middle, and the upward message from Middle to Top. Middle
  // hears both although disabled; Hidden hears neither.
  EXPECT_THAT(TakeDiary(), ElementsAre("Top poke", "Middle poke", "Middle poke", "Top poke"));
}

TEST_F(SceneTest, MessagesFollowTheComponentsThatComeAndGo) {
  // Many bystanders put the witness past where an object keeps a note of who answers.
  for (const int bystanders : {0, 3, 40}) {
    const Ref<GameObject> object = CreateObject("O");
    for (int i = 0; i < bystanders; ++i) object->AddComponent<Bystander>();
    const Ref<Witness> first = object->AddComponent<Witness>();
    EXPECT_EQ(object->Receives<Prod>(), bystanders > 0);
    EXPECT_TRUE(object->Receives<Poke>());

    // One that a handler adds hears the next message, not this one.
    Service<Diary>().meddle = [&](Component& self, std::string_view what) {
      // The check on the count lets only the first poke add a witness. If the new one also heard
      // that poke, the diary would hold a second "O poke".
      if (what == "poke" && self.object->GetComponents<Witness>().size() == 1)
        self.object->AddComponent<Witness>();
    };
    TakeDiary();
    object->Send<Poke>(1);
    EXPECT_THAT(TakeDiary(), ElementsAre("O poke", "O create", "O enable"));
    Service<Diary>().meddle = nullptr;
    object->Send<Poke>(1);
    EXPECT_THAT(TakeDiary(), ElementsAre("O poke", "O poke"));

    Destroy(first);
    Frames(1);
    TakeDiary();
    // Bystanders write nothing, so a Prod leaves no entry; with no bystanders it is a message that
    // nobody answers.
    object->Send<Prod>();
    object->Send<Poke>(1);
    EXPECT_THAT(TakeDiary(), ElementsAre("O poke")) << bystanders << " bystanders";
    Destroy(object->GetComponent<Witness>());
    Frames(1);
    EXPECT_FALSE(object->Receives<Poke>());
    Destroy(object);
    Frames(1);
  }
}

// Tries each of the eight deeds in each of seven callbacks. The deed is done by B, the middle one
// of three siblings, so that there is a neighbour on either side when the list changes.
TEST_F(SceneTest, AnyCallbackMayDoAnything) {
  const std::function<void(Component&)> deeds[] = {
      [](Component&) { throw std::runtime_error("deliberate"); },
      [](Component& self) { Destroy(self); },
      [](Component& self) { Destroy(self.object->Root()); },
      [](Component& self) { DestroyNow(self.object->Root()); },
      [](Component& self) { self.object->Root()->SetActive(false); },
      [](Component& self) { self.object->SetParent(nullptr); },
      [](Component& self) { Instantiate(self.object->Root(), self.object); },
      [](Component& self) {
        for (int i = 0; i < 20; ++i) self.object->AddComponent<Witness>();
      }};
  for (const char* when : {"create", "enable", "first", "frame", "poke", "disable", "destroy"}) {
    for (const auto& deed : deeds) {
      const Ref<GameObject> root = CreateObject("Root");
      root->SetActive(false);
      for (const char* name : {"A", "B", "C"}) MakeWitness(name, root);
      Service<Diary>().meddle = [&](Component& self, std::string_view what) {
        if (what != when || self.object->Name() != "B") return;
        // Cleared before the deed, which may itself cause callbacks on an object named B. A copy
        // of the root, for instance, holds another B that would copy it again without end.
        Service<Diary>().meddle = nullptr;
        deed(self);
      };
      root->SetActive(true);
      Frames(1);
      if (root) root->Broadcast<Poke>(1);
      // A deed done in "disable" or "destroy" happens during the first round and may leave new
      // objects behind, so a second round clears those as well.
      for (int round = 0; round < 2; ++round) {
        for (Ref<GameObject> left : RootObjects()) Destroy(left);
        Frames(1);
      }

      // The hook clears itself when it acts, so this shows that the chosen callback really came.
      EXPECT_FALSE(Service<Diary>().meddle) << when;
      const auto diary = TakeDiary();
      const auto count = [&](const char* what) {
        return std::count_if(diary.begin(), diary.end(),
                             [&](const std::string& s) { return s.ends_with(what); });
      };
      EXPECT_EQ(count("create"), count("destroy")) << when;
      EXPECT_EQ(count("enable"), count("disable")) << when;
      // The array decays to its first element, so only the deed that throws is expected to log; it
      // has to stay first in the list.
      if (&deed == deeds) ExpectLoggedError("deliberate");
    }
  }
}

TEST_F(SceneTest, ARoutineWaitsAndFailsWithItsInnerRoutine) {
  const Ref<Witness> witness = MakeWitness("W");
  // Without ticks, "frame" and "after" do not crowd the diary, and the frame below gets "first"
  // out of the way.
  witness->SetTicking(Phase::Frame, false);
  witness->SetTicking(Phase::AfterFrame, false);
  Frames(1);
  TakeDiary();
  const RoutineHandle tour = witness->StartRoutine(witness->Tour());
  Frames(5);
  witness->enabled = false;
  Frames(2);
  // Disabling the component does not end its routine: it satisfies the Until, and the tour is now
  // in the 0.1 s wait of Fail.
  EXPECT_TRUE(tour);
  Frames(10);
  EXPECT_THAT(TakeDiary(), ElementsAre("W step", "W end", "W disable", "W until"));
  EXPECT_FALSE(tour);
  ExpectLoggedError("inner failure");
}

TEST_F(SceneTest, DeactivationEndsRoutinesForGood) {
  const Ref<Witness> witness = MakeWitness("W");
  int count = 0;
  witness->StartRoutine(witness->Count(&count));
  witness->CallAfter(0.04f, [&] { witness->object->SetActive(false); });
  Frames(10);
  witness->object->SetActive(true);
  Frames(10);
  // The routine does not take up again on reactivation: the ten later frames add nothing to the
  // two counted before.
  EXPECT_EQ(count, 2);
}

// However many routines end at once, their handles come free without an allocation, so that a scene at
// rest allocates nothing whatever came and went before.
TEST_F(SceneTest, RoutinesThatEndAllocateNothing) {
  const Ref<Sleeper> sleeper = CreateObject("Sleeper")->AddComponent<Sleeper>();
  for (int nap = 0; nap < 5000; ++nap) sleeper->StartRoutine(sleeper->Nap());
  Frames(2);
  // The 0.2 s measured outlast the 0.1 s naps, so all 5000 routines have ended within the stretch
  // that is counted.
  EXPECT_EQ(AllocationsIn([&] { RunFor(0.2f); }), 0u);
}

TEST_F(SceneTest, TimeScaleChangesHowManyStepsRun) {
  Time::SetScale(0.1f);
  const int before = Time::StepCount();
  Frames(126);
  EXPECT_EQ(Time::StepCount() - before, 10);
}

TEST_F(SceneTest, AnEventSurvivesChangesToItsListeners) {
  Event<int> event;
  const Ref<GameObject> owner = CreateObject("Owner");
  int sum = 0;
  event.Add(owner, [&](int value) {
    sum += value;
    // Added while the event is being called, so it must wait for the next call. It has no owner,
    // so the end of "Owner" leaves it in place.
    event.Add(nullptr, [&] { sum += 100; });
  });
  event(1);
  EXPECT_EQ(sum, 1);
  DestroyNow(owner);
  event(1);
  // Only the added listener is left, giving 1 + 100; had the owner's outlived it, the sum would be
  // at least 102.
  EXPECT_EQ(sum, 101);
}

MATCHER_P2(IsAt, x, y, "") { return Distance(arg, Vec2(x, y)) < 1e-4f; }

TEST_F(SceneTest, AMirroredParentTurnsItsChildrenTheOtherWay) {
  const Ref<GameObject> parent = CreateObject("Parent");
  const Ref<GameObject> child = CreateObject("Child", parent);
  child->SetLocalPosition({1, 0});
  child->SetLocalRotation(30);
  parent->SetLocalScale({-2, 2});
  parent->SetRotation(90);
  // The scale turns (1, 0) into (-2, 0), and the quarter turn brings that to (0, -2). Mirroring
  // reverses the child's own 30 degrees, so its rotation is 90 - 30 = 60.
  EXPECT_THAT(child->Position(), IsAt(0, -2));
  EXPECT_FLOAT_EQ(child->Rotation(), 60);

  const Vec2 tip = child->TransformPoint({1, 1});
  // Leaving the parent must keep the child where it was seen, mirroring included, so a point off
  // its axes is compared.
  child->SetParent(nullptr);
  EXPECT_THAT(child->TransformPoint({1, 1}), IsAt(tip.x, tip.y));
}

TEST_F(SceneTest, ANestedBodyIgnoresTheSimulationOfItsParentButFollowsItsMoves) {
  // A mount that was moved and never read since is still walked for the body below it.
  for (const float lift : {0.0f, 0.5f}) {
    const Ref<GameObject> body = CreateObject("Body");
    const Ref<GameObject> mount = CreateObject("Mount", body);
    const Ref<GameObject> wheel = CreateObject("Wheel", mount);
    const Ref<GameObject> lamp = CreateObject("Lamp", body);
    body->SetSimulated(true);
    wheel->SetSimulated(true);
    wheel->SetPosition({1, 0});
    lamp->SetLocalPosition({0, 1});
    mount->SetLocalPosition({0, lift});

    for (const float x : {5.0f, 6.0f, 7.0f}) body->SetSimulatedPose({x, 0}, 0, kRight);
    // The wheel is simulated itself, so the body's simulated poses leave it at x = 1, while the
    // lamp is carried along to 7. A direct SetPosition, further down, moves the wheel too, by the
    // 3 units the body rises.
    EXPECT_THAT(wheel->Position(), IsAt(1, lift));
    EXPECT_THAT(lamp->Position(), IsAt(7, 1));
    body->SetSimulatedPose({6, 0}, 0, kRight);
    EXPECT_THAT(lamp->Position(), IsAt(6, 1));
    body->SetPosition({6, 3});
    EXPECT_THAT(wheel->Position(), IsAt(1, 3 + lift));
    EXPECT_THAT(mount->Position(), IsAt(6, 3 + lift));
    Destroy(body);
  }
}

}  // namespace
}  // namespace engine
