// One entry of the catalogue of modifications.
#ifndef AMBERSHORE_FOUNDATION_MODIFICATION_H_
#define AMBERSHORE_FOUNDATION_MODIFICATION_H_

#include <cstddef>
#include <ostream>

#include "foundation/record_texts.h"
#include "foundation/text_utils.h"

struct Modification {
  // Copies all four texts; none may be null.
  Modification(const char* name, const char* type, const char* con,
               const char* group);

  // Borrowed: valid while the record lives.
  const char* name() const { return texts_.data(); }
  const char* type() const;
  const char* con() const;
  const char* group() const;

  // Writes the name and nothing else.
  std::ostream& print(std::ostream& out) const;

 private:
  // The four texts in the order name, type, con, group, each followed by
  // its NUL: each begins after the NUL of the one before it, and the menu
  // reads only the name, which comes first. 64 bytes inside make the record
  // 72, which glibc's allocator serves as a block of 80 with its header,
  // and hold the texts of most modifications.
  RecordTexts<64> texts_;
};

inline std::ostream& operator<<(std::ostream& out, const Modification& mod) {
  return mod.print(out);
}

#endif  // AMBERSHORE_FOUNDATION_MODIFICATION_H_
