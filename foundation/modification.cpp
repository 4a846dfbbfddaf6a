#include "foundation/modification.h"

#include <cstring>

#include "foundation/game_folder.h"

std::unique_ptr<KeyValue> KeyValue::make(TextRange key, TextRange value) {
  const TextRange texts[] = {key, value};
  uint32_t offsets[2];
  void* storage = storageWithTexts(sizeof(KeyValue), texts, offsets);
  return std::unique_ptr<KeyValue>(new (storage) KeyValue(offsets[1]));
}

bool KeyValue::operator==(const KeyValue& other) const {
  return sameKey(key(), other.key());
}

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

namespace {

void startBuffer(char (&buffer)[kCommandBufferSize], const char* program) {
  std::memset(buffer, 0, sizeof buffer);
  appendBounded(buffer, program);
}

}  // namespace

void buildCommandLines(const Modification& mod, const char* modDirectory,
                       CommandLines* lines) {
  const char* folder = modDirectory == nullptr ? "" : modDirectory;

  char(&cmd)[kCommandBufferSize] = lines->game;
  startBuffer(cmd, kGameProgram);
  appendBounded(cmd, " /g");
  appendBounded(cmd, folder);
  appendBounded(cmd, mod.group());
  if (mod.con()[0] != '\0') {
    appendBounded(cmd, " /x");
    appendBounded(cmd, folder);
    appendBounded(cmd, mod.con());
  }

  char(&cmd2)[kCommandBufferSize] = lines->extraction;
  startBuffer(cmd2, kArchiveTool);
  appendBounded(cmd2, " ");
  appendBounded(cmd2, folder);
  appendBounded(cmd2, mod.group());
  appendBounded(cmd2, " ");
  appendBounded(cmd2, kDemoPattern);
}
