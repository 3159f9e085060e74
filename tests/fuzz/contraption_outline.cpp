// The reader of a contraption's outline file. Whatever the text, it gives rectangles or none.

#include <cstdint>

#include "state/contraptions/contraption_outline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::ContraptionOutlineSerialiser::LoadOutlineFromString({reinterpret_cast<const char*>(data), size});
  return 0;
}
