#include "config/catalogue_reader.h"

#include <memory>

#include "config/line_grammar.h"
#include "config/line_reader.h"
#include "config/section_reader.h"
#include "foundation/text_utils.h"

namespace {

// Turns the pairs gathered in |block| into a modification, or reports them,
// then releases them and empties the block for the next one.
void completeBlock(KeyValueList& block, ModificationList& result,
                   std::ostream& out) {
  const char* name = findValue("Name", &block);
  const char* type = findValue("Type", &block);
  const char* con = findValue("Con", &block);
  const char* group = findValue("Group", &block);
  if (name != nullptr && type != nullptr && group != nullptr) {
    result.append(
        new Modification(name, type, con != nullptr ? con : "", group));
  } else {
    out << "ERROR: Invalid mod detected.";
    if (name != nullptr) out << " Name of mod: \"" << name << "\"";
    out << std::endl;
  }
  releaseItems(block);
}

}  // namespace

OwnedList<Modification> readModifications(const char* path,
                                          const char* sectionName,
                                          std::ostream& out) {
  OwnedList<Modification> result = makeOwnedList<Modification>(10);
  if (path == nullptr || path[0] == '\0') return result;
  OwnedList<KeyValue> block = makeOwnedList<KeyValue>(10);
  bool inSection = false;

  LineReader reader(path);
  char input[kLineBufferSize];
  while (reader.readLine(input)) {
    if (isCommentLine(input)) continue;
    if (!inSection) {
      // Before the section only its header matters; a pair made here would
      // be released unused.
      inSection = isHeaderOfSection(input, sectionName);
      continue;
    }
    std::unique_ptr<KeyValue> pair = parseKeyValue(input);
    if (pair != nullptr) {
      block->append(pair.release());
      continue;
    }
    // Any further header ends the section, the wanted name again included.
    if (isSectionHeader(input)) break;
    if (input[0] == '\0' && block->count() > 0)
      completeBlock(*block, *result, out);
  }
  // The end of the section completes a pending block as an empty line
  // would, so that neither a missing final line break nor a header straight
  // after the block loses it.
  if (block->count() > 0) completeBlock(*block, *result, out);
  return result;
}
