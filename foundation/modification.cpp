#include "foundation/modification.h"

#include <cstring>

namespace {

OwnedText copyOf(const char* text) { return copyText(text, std::strlen(text)); }

}  // namespace

Modification::Modification(const char* name, const char* type, const char* con,
                           const char* group)
    : name_(copyOf(name)),
      type_(copyOf(type)),
      con_(copyOf(con)),
      group_(copyOf(group)) {}

std::ostream& Modification::print(std::ostream& out) const {
  return out << name();
}
