// The reader of a contraption's data file, fed whatever a stranger might share. A file that it cannot
// make sense of must end in `MalformedFile`, which the game reports as corrupted; anything else that
// escapes, and any crash, leak or overlong run, is a fault. What it does read must write and read again.

#include <cstdint>
#include <cstdlib>

#include "engine/reflect/type.h"
#include "fuzz/keepsakes.h"
#include "state/contraptions/contraption_data.h"
#include "state/contraptions/object_graph.h"

namespace fuzz {

ENUM(Mood, Sour, Sweet);
STRUCT(Scar) { type.Saved(FIELDS(place, mood, depth)); }
STRUCT(Keepsake) { type.Saved(FIELDS(label, mood, tint, scars, owners, flags, counts)); }

}  // namespace fuzz

/// The game registers its types as it starts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<game::ObjectState> states;
  try {
    states = game::DecodeContraption({reinterpret_cast<const char*>(data), size});
  } catch (const game::graph::MalformedFile&) {
    return 0;
  }
  const std::string again = game::EncodeContraption(states);
  if (game::DecodeContraption(again).size() != states.size()) std::abort();
  return 0;
}
