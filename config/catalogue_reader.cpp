#include "config/catalogue_reader.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "config/line_grammar.h"
#include "config/line_reader.h"
#include "foundation/text_utils.h"

namespace {

// The pairs gathered since the last completed block. Of all of them only
// the first value of each of the four keys is ever used, so those values
// are kept and every other pair only counts as a pair of the block: no
// record is made, and released again, for each line of the catalogue.
class Block {
 public:
  // Takes the pair of |key| and |value|, ranges of a line that the next
  // read overwrites.
  void add(TextRange key, TextRange value) {
    hasPairs_ = true;
    for (Field& field : fields_) {
      if (!field.found && equalNoCase(key.begin, key.size(), field.key)) {
        // A value, cut from a line of at most 255 characters, always fits.
        std::memcpy(field.value, value.begin, value.size());
        field.value[value.size()] = '\0';
        field.found = true;
        return;
      }
    }
  }

  bool hasPairs() const { return hasPairs_; }

  // Turns the block into a modification when it has "Name", "Type" and
  // "Group", or reports it, then empties it for the next one.
  void complete(ModificationList& result, std::ostream& out) {
    const char* name = valueOf(kName);
    const char* type = valueOf(kType);
    const char* con = valueOf(kCon);
    const char* group = valueOf(kGroup);
    if (name != nullptr && type != nullptr && group != nullptr) {
      result.append(
          new Modification(name, type, con != nullptr ? con : "", group));
    } else {
      out << "ERROR: Invalid mod detected.";
      if (name != nullptr) out << " Name of mod: \"" << name << "\"";
      out << std::endl;
    }
    hasPairs_ = false;
    for (Field& field : fields_) field.found = false;
  }

 private:
  enum FieldIndex { kName, kType, kCon, kGroup };

  struct Field {
    const char* key;
    bool found;
    char value[kLineBufferSize];
  };

  const char* valueOf(FieldIndex index) const {
    return fields_[index].found ? fields_[index].value : nullptr;
  }

  bool hasPairs_ = false;
  Field fields_[4] = {{"Name", false, {}},
                      {"Type", false, {}},
                      {"Con", false, {}},
                      {"Group", false, {}}};
};

}  // namespace

OwnedList<Modification> readModifications(const char* path,
                                          const char* sectionName,
                                          std::ostream& out) {
  OwnedList<Modification> result = makeOwnedList<Modification>(10);
  if (path == nullptr || path[0] == '\0') return result;
  Block block;
  bool inSection = false;

  LineReader reader(path);
  char input[kLineBufferSize];
  while (reader.readLine(input)) {
    if (isCommentLine(input)) continue;
    if (!inSection) {
      // Before the section only its header matters; a pair made here would
      // be released unused.
      OwnedText name = parseSectionHeader(input);
      if (name != nullptr && compareNoCase(name.get(), sectionName) == 0)
        inSection = true;
      continue;
    }
    TextRange key;
    TextRange value;
    if (cutKeyValue(input, &key, &value)) {
      block.add(key, value);
      continue;
    }
    // Any further header ends the section, the wanted name again included.
    if (parseSectionHeader(input) != nullptr) break;
    if (input[0] == '\0' && block.hasPairs()) block.complete(*result, out);
  }
  // The end of the section completes a pending block as an empty line
  // would, so that neither a missing final line break nor a header straight
  // after the block loses it.
  if (block.hasPairs()) block.complete(*result, out);
  return result;
}
