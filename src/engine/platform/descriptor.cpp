#include "engine/platform/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace engine {

Descriptor::~Descriptor() {
  if (number >= 0) close(number);
}

bool Descriptor::AppendTo(std::string& bytes) const {
  char block[65536];
  while (true) {
    const ssize_t count = read(number, block, sizeof block);
    if (count == 0) return true;
    if (count > 0) bytes.append(block, count);
    if (count < 0 && errno != EINTR) return false;
  }
}

}  // namespace engine
