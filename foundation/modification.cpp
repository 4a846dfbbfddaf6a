#include "foundation/modification.h"

std::unique_ptr<Modification> Modification::make(TextRange name, TextRange type,
                                                 TextRange con,
                                                 TextRange group) {
  const TextRange texts[] = {name, type, con, group};
  uint32_t offsets[4];
  const TextBytes bytes = layOutTexts(texts, offsets);
  std::unique_ptr<Modification> made(new (bytes) Modification(offsets));
  copyTexts(texts, offsets, reinterpret_cast<char*>(made.get() + 1));
  return made;
}

std::ostream& Modification::print(std::ostream& out) const {
  return out << name();
}
