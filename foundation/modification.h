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
  const char* type() const { return type_; }
  const char* con() const { return con_; }
  const char* group() const { return group_; }

  // Writes the name and nothing else.
  std::ostream& print(std::ostream& out) const;

 private:
  // The four texts one after another, each with its NUL, in one array: a
  // catalogue can hold many records, and one allocation for all four keeps
  // both their making and their memory small.
  OwnedText texts_;
  const char* type_;
  const char* con_;
  const char* group_;
};

inline std::ostream& operator<<(std::ostream& out, const Modification& mod) {
  return mod.print(out);
}

#endif  // AMBERSHORE_FOUNDATION_MODIFICATION_H_
