/*
 * Times how long one message takes to reach an object with ten components, depending on how many
 * of them receive it.
 */
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

MESSAGE(Tally, int);

struct Bystander : Component {};

struct Tallier : Component {
  void Add(int amount) { total += amount; }

  int total = 0;
};

COMPONENT(Bystander) {}
COMPONENT(Tallier) {
  type.Runtime(FIELDS(total));
  type.Receives<Tally>(&Tallier::Add);
}

/// The argument is how many of the ten components answer.
void MessageToTenComponents(benchmark::State& state) {
  const Engine engine({});
  const Ref<GameObject> object = CreateObject("Target");
  // The receivers come first: with argument 3, components 0 to 2 are `Tallier` and 3 to 9
  // `Bystander`, so the total stays ten.
  for (int i = 0; i < 10; ++i)
    object->AddComponent(i < state.range(0) ? TypeOf<Tallier>() : TypeOf<Bystander>());
  for (auto _ : state) object->Send<Tally>(1);
}
BENCHMARK(MessageToTenComponents)->Arg(0)->Arg(3)->Arg(10);

}  // namespace
}  // namespace engine
