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
  const char* name() const { return name_.get(); }
  const char* type() const { return type_.get(); }
  const char* con() const { return con_.get(); }
  const char* group() const { return group_.get(); }

  // Writes the name and nothing else.
  std::ostream& print(std::ostream& out) const;

 private:
  OwnedText name_;
  OwnedText type_;
  OwnedText con_;
  OwnedText group_;
};

inline std::ostream& operator<<(std::ostream& out, const Modification& mod) {
  return mod.print(out);
}

#endif  // AMBERSHORE_FOUNDATION_MODIFICATION_H_
