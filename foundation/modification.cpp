/*
 * Builds a catalogue entry with its four texts in one allocation, and prints it as its name.
 */
#include "foundation/modification.h"

std::unique_ptr<Modification> Modification::make(TextRange name, TextRange type,
                                                 TextRange con,
                                                 TextRange group) {
  const TextRange texts[] = {name, type, con, group};
  uint32_t offsets[4];
  void* storage = storageWithTexts(sizeof(Modification), texts, offsets);
  // The constructor keeps offsets 1 to 3 only, as the name starts right behind the record.
  return std::unique_ptr<Modification>(new (storage) Modification(offsets));
}

std::ostream& Modification::print(std::ostream& out) const {
  return out << name();
}
