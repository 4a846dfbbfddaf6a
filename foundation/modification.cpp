#include "foundation/modification.h"

#include <cstddef>
#include <cstring>

Modification::Modification(const char* name, const char* type, const char* con,
                           const char* group) {
  const char* const sources[] = {name, type, con, group};
  std::size_t lengths[4];
  std::size_t total = 0;
  for (int i = 0; i < 4; ++i) {
    lengths[i] = std::strlen(sources[i]);
    total += lengths[i] + 1;
  }
  texts_.reset(new char[total]);
  const char* starts[4];
  char* next = texts_.get();
  for (int i = 0; i < 4; ++i) {
    std::memcpy(next, sources[i], lengths[i] + 1);
    starts[i] = next;
    next += lengths[i] + 1;
  }
  type_ = starts[1];
  con_ = starts[2];
  group_ = starts[3];
}

std::ostream& Modification::print(std::ostream& out) const {
  return out << name();
}
