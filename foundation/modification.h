// One entry of the catalogue of modifications.
#ifndef AMBERSHORE_FOUNDATION_MODIFICATION_H_
#define AMBERSHORE_FOUNDATION_MODIFICATION_H_

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "foundation/text_utils.h"
#include "foundation/trailing_texts.h"

// The record and the copies of its four texts are one allocation, so a
// Modification is made only by make() and lives on the free store.
class Modification {
 public:
  // Copies all four texts; a range from rangeOf(nullptr) gives the empty
  // text.
  static std::unique_ptr<Modification> make(TextRange name, TextRange type,
                                            TextRange con, TextRange group);
  // The same for NUL-terminated texts; none may be null.
  static std::unique_ptr<Modification> make(const char* name, const char* type,
                                            const char* con,
                                            const char* group) {
    return make(rangeOf(name), rangeOf(type), rangeOf(con), rangeOf(group));
  }

  Modification(const Modification&) = delete;
  Modification& operator=(const Modification&) = delete;

  // Borrowed: valid while the record lives.
  const char* name() const { return texts(); }
  const char* type() const { return texts() + offsets_[0]; }
  const char* con() const { return texts() + offsets_[1]; }
  const char* group() const { return texts() + offsets_[2]; }

  // Writes the name and nothing else.
  std::ostream& print(std::ostream& out) const;

  static void operator delete(void* record) { std::free(record); }

 private:
  explicit Modification(const uint32_t (&offsets)[4])
      : offsets_{offsets[1], offsets[2], offsets[3]} {}
  const char* texts() const { return reinterpret_cast<const char*>(this + 1); }

  // Of the type, con and group behind the record; the name comes first.
  uint32_t offsets_[3];
};

inline std::ostream& operator<<(std::ostream& out, const Modification& mod) {
  return mod.print(out);
}

#endif  // AMBERSHORE_FOUNDATION_MODIFICATION_H_
