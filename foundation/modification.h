// One entry of the catalogue of modifications.
#ifndef AMBERSHORE_FOUNDATION_MODIFICATION_H_
#define AMBERSHORE_FOUNDATION_MODIFICATION_H_

#include <ostream>

#include "foundation/text_utils.h"

struct Modification {
  // Copies all four texts; none may be null.
  Modification(const char* name, const char* type, const char* con,
               const char* group);

  // Borrowed: valid while the record lives.
  const char* name() const { return texts_.get(); }
  const char* type() const;
  const char* con() const;
  const char* group() const;

  // Writes the name and nothing else.
  std::ostream& print(std::ostream& out) const;

 private:
  // The four texts in the order name, type, con, group, each followed by
  // its NUL, in one array: a record costs one allocation besides itself,
  // and holds nothing else. Each text begins after the NUL of the one
  // before it; the menu reads only the name, which comes first.
  OwnedText texts_;
};

inline std::ostream& operator<<(std::ostream& out, const Modification& mod) {
  return mod.print(out);
}

#endif  // AMBERSHORE_FOUNDATION_MODIFICATION_H_
