#include "foundation/modification.h"

#include <cstddef>
#include <cstring>

namespace {

const char* nextText(const char* text) { return text + std::strlen(text) + 1; }

}  // namespace

Modification::Modification(const char* name, const char* type, const char* con,
                           const char* group) {
  const char* const texts[] = {name, type, con, group};
  std::size_t sizes[4];
  std::size_t total = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    sizes[i] = std::strlen(texts[i]) + 1;
    total += sizes[i];
  }
  char* out = texts_.reserve(total);
  for (std::size_t i = 0; i < 4; ++i) {
    std::memcpy(out, texts[i], sizes[i]);
    out += sizes[i];
  }
}

const char* Modification::type() const { return nextText(name()); }
const char* Modification::con() const { return nextText(type()); }
const char* Modification::group() const { return nextText(con()); }

std::ostream& Modification::print(std::ostream& out) const {
  return out << name();
}
