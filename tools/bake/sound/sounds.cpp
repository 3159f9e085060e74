#include "bake/sound/sounds.h"

namespace bake {

void BakeSounds(const SourceFile& source, Products&) {
  for (const Line& line : ReadLines(source)) line.Fail("unknown command");
}

}  // namespace bake
