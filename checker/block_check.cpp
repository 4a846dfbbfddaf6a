#include "checker/checks.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "config/readers.h"
#include "foundation/game_folder.h"
#include "foundation/nearest_name.h"
#include "foundation/text_utils.h"

std::string unknownKeyHint(const std::string& key,
                           const std::vector<const char*>& known) {
  if (const char* nearest = nearestName(key, known))
    return std::string("; did you mean '") + nearest + "'?";
  if (!key.empty() && (key[0] == '#' || key[0] == ';'))
    return "; only '//' at the start of a line makes a comment";
  return "; it is ignored";
}

const std::vector<const char*> kBlockKeyTexts = {kNameKey, kTypeKey, kConKey,
                                                 kGroupKey};

namespace {

// The pairs of a block from one 'Name' to the next: what its author meant
// as one modification. A block holds more than one where an empty line is
// missing, and the launcher keeps only the first.
struct Part {
  std::size_t begin;  // index in the block's pairs
  std::size_t end;
};

std::vector<Part> partsOf(const std::vector<LineRecord>& pairs) {
  std::vector<Part> parts;
  std::size_t begin = 0;
  bool named = false;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (blockKeyOf(pairs[i].key) != kNameBlockKey) continue;
    if (named) {
      parts.push_back({begin, i});
      begin = i;
    }
    named = true;
  }
  parts.push_back({begin, pairs.size()});
  return parts;
}

// The line of only blanks between two pairs of a block, which the author
// probably meant as the empty line that ends the first; 0 for none.
int32_t blanksLineBetween(const CatalogueReading& reading, int32_t after,
                          int32_t before) {
  // The whole file's lines are numbered from 1 without a gap, so line n is
  // lines[n - 1]; between two pairs of a block stand only a few lines.
  for (int32_t n = after + 1; n < before; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    if (index >= reading.lines.size()) break;
    const LineRecord& line = reading.lines[index];
    if (line.kind == LineKind::kIgnored && onlyBlanks(line.text)) return n;
  }
  return 0;
}

void checkUnknownKey(const LineRecord& pair, Findings& findings) {
  if (sameKey(pair.key.c_str(), kModDirectoryKey)) {
    findings.add(pair.number, pair.keyColumn, Rule::kMisplacedKey,
                 inQuotes(kModDirectoryKey) + " belongs in [" +
                     kSettingsSection + "]; in a block it is ignored");
  } else {
    findings.add(pair.number, pair.keyColumn, Rule::kUnknownKey,
                 "unknown key " + inQuotes(pair.key) +
                     unknownKeyHint(pair.key, kBlockKeyTexts));
  }
}

// The keys of one part: unknown ones, and repeats of the four. |first|:
// the part that the launcher reads, whose repeats it passes over; in a
// later one a repeat is one that its own block would have.
void checkPartKeys(const std::vector<LineRecord>& pairs, const Part& part,
                   bool first, Findings& findings) {
  int32_t firstOf[4] = {0, 0, 0, 0};
  for (std::size_t i = part.begin; i < part.end; ++i) {
    const LineRecord& pair = pairs[i];
    const int known = blockKeyOf(pair.key);
    if (known == kBlockKeys) {
      checkUnknownKey(pair, findings);
      continue;
    }
    if (firstOf[known] == 0) {
      firstOf[known] = pair.number;
      continue;
    }
    if (first) {
      findings.add(pair.number, pair.keyColumn, Rule::kRepeatedKey,
                   inQuotes(pair.key) +
                       " given again in this block: the launcher keeps "
                       "the first, at line " +
                       std::to_string(firstOf[known]));
    } else {
      findings.add(pair.number, pair.keyColumn, Rule::kRepeatedKey,
                   inQuotes(pair.key) +
                       " given again: once the modification at line " +
                       std::to_string(pairs[part.begin].number) +
                       " stands in a block of its own, the launcher "
                       "keeps the first, at line " +
                       std::to_string(firstOf[known]));
    }
  }
}

// The one finding for a missing empty line before |part|: at the line of
// blanks that was probably meant as one, or else at the part's 'Name'.
// Returns the line of blanks, 0 for none.
int32_t checkMissingEmptyLine(const CatalogueReading& reading,
                              const std::vector<LineRecord>& pairs,
                              const Part& part, int32_t firstNameLine,
                              Findings& findings) {
  const LineRecord& name = pairs[part.begin];
  const int32_t blanks =
      blanksLineBetween(reading, pairs[part.begin - 1].number, name.number);
  if (blanks != 0) {
    findings.add(blanks, 1, Rule::kBlanksLine,
                 "this line holds only blanks, so it is no empty line and "
                 "does not end a block: the launcher keeps the first " +
                     inQuotes(kNameKey) + ", at line " +
                     std::to_string(firstNameLine) +
                     ", and the modification at line " +
                     std::to_string(name.number) + " is lost");
    return blanks;
  }
  findings.add(name.number, name.keyColumn, Rule::kMissingEmptyLine,
               inQuotes(name.key) +
                   " given again in this block: the launcher keeps the "
                   "first, at line " +
                   std::to_string(firstNameLine) +
                   "; an empty line is probably missing between two "
                   "modifications, and the second is lost");
  return 0;
}

// The lines of blanks in the catalogue that part no modifications but
// would be taken for an empty line.
void checkBlanksLines(const CatalogueReading& reading,
                      const std::set<int32_t>& told, Findings& findings) {
  for (const LineRecord& line : reading.lines) {
    if (!reading.catalogue.holds(line.number) ||
        line.kind != LineKind::kIgnored || !onlyBlanks(line.text))
      continue;
    if (told.count(line.number) == 0)
      findings.add(line.number, 1, Rule::kBlanksLine,
                   "this line holds only blanks, so it is no empty line "
                   "and does not end a block");
  }
}

std::string missingKeys(const BlockEvent& block) {
  std::vector<std::string> missing;
  if (block.nameLine == 0) missing.push_back(kNameKey);
  if (block.typeLine == 0) missing.push_back(kTypeKey);
  if (block.groupLine == 0) missing.push_back(kGroupKey);
  return quotedList(missing);
}

// An ignored line from |from| to |to| written as "KEY = value" for one of
// the keys that a block lacks: the pair its author meant, as "; line N,
// 'Name = Ice Palace', is ignored: a pair is written 'Name: Ice Palace'".
std::string meantPairHint(const CatalogueReading& reading,
                          const BlockEvent& block, int32_t from, int32_t to) {
  const char* const missing[] = {block.nameLine == 0 ? kNameKey : nullptr,
                                 block.typeLine == 0 ? kTypeKey : nullptr,
                                 block.groupLine == 0 ? kGroupKey : nullptr};
  for (int32_t n = from; n <= to; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    if (n < 1 || index >= reading.lines.size()) continue;
    const LineRecord& line = reading.lines[index];
    const std::size_t equals = line.text.find('=');
    if (line.kind != LineKind::kIgnored || equals == std::string::npos)
      continue;
    const std::string key(
        trimmed(std::string_view(line.text).substr(0, equals)));
    for (const char* wanted : missing)
      if (wanted != nullptr && sameKey(key.c_str(), wanted))
        return "; line " + std::to_string(n) + ", " + inQuotes(line.text) +
               ", is ignored: a pair is written " +
               inQuotes(key + ": " +
                        std::string(trimmed(
                            std::string_view(line.text).substr(equals + 1))));
  }
  return std::string();
}

// |after|: the line after which the block's own lines begin (the end of
// the block before it, or the section's header).
void checkRejected(const CatalogueReading& reading, const BlockRecord& block,
                   int32_t after, Findings& findings) {
  std::string text = "this block";
  for (const LineRecord& pair : block.pairs)
    if (pair.number == block.event.nameLine)
      text = "the block " + inQuotes(pair.value);
  findings.add(
      block.event.firstLine, startColumnOf(reading, block.event.firstLine),
      Rule::kMissingKey,
      text + " lacks " + missingKeys(block.event) +
          ": the launcher rejects it (\"ERROR: Invalid mod "
          "detected.\")" +
          meantPairHint(reading, block.event, after + 1, block.event.endLine));
}

// The archive and con file of a part that no launch uses, so that they are
// checked before its author mends the block.
void keepUnlaunchedFiles(const std::vector<LineRecord>& pairs, const Part& part,
                         const BlockEvent& block,
                         std::vector<BlockFile>& unlaunchedFiles) {
  bool seen[4] = {false, false, false, false};
  for (std::size_t i = part.begin; i < part.end; ++i) {
    const LineRecord& pair = pairs[i];
    const int known = blockKeyOf(pair.key);
    if (known != kConBlockKey && known != kGroupBlockKey) continue;
    if (seen[known]) continue;
    seen[known] = true;
    const bool launched =
        block.modification != nullptr &&
        (pair.number == block.groupLine || pair.number == block.conLine);
    if (launched || (known == kConBlockKey && pair.value.empty())) continue;
    unlaunchedFiles.push_back({known == kGroupBlockKey ? BlockFileKind::kArchive
                                                       : BlockFileKind::kCon,
                               pair.value, pair.number, pair.valueColumn});
  }
}

// The pair of |block| at line |number|; null for none (number 0).
const LineRecord* pairAt(const BlockRecord& block, int32_t number) {
  for (const LineRecord& pair : block.pairs)
    if (pair.number == number) return &pair;
  return nullptr;
}

}  // namespace

bool isBlockKey(const std::string& key) {
  return blockKeyOf(key) != kBlockKeys;
}

BlocksCheck checkBlocks(const CatalogueReading& reading) {
  BlocksCheck check;
  Findings& findings = check.findings;
  // The line of the first modification of each name.
  std::unordered_map<std::string, int32_t> firstNamed;
  // The lines of blanks already told of as a missing empty line.
  std::set<int32_t> blanksTold;
  int32_t previousEnd = reading.catalogue.header;
  for (const BlockRecord& block : reading.blocks) {
    const std::vector<Part> parts = partsOf(block.pairs);
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (p > 0)
        blanksTold.insert(checkMissingEmptyLine(
            reading, block.pairs, parts[p], block.event.nameLine, findings));
      checkPartKeys(block.pairs, parts[p], p == 0, findings);
      keepUnlaunchedFiles(block.pairs, parts[p], block.event,
                          check.unlaunchedFiles);
    }

    const int32_t after = previousEnd;
    previousEnd = block.event.endLine;
    if (block.event.modification == nullptr) {
      checkRejected(reading, block, after, findings);
      continue;
    }
    const Modification& mod = *block.event.modification;
    const LineRecord* name = pairAt(block, block.event.nameLine);
    const LineRecord* con = pairAt(block, block.event.conLine);
    const LineRecord* group = pairAt(block, block.event.groupLine);
    if (mod.name()[0] == '\0')
      findings.add(block.event.nameLine, name->keyColumn, Rule::kEmptyName,
                   "an empty " + inQuotes(kNameKey) +
                       ": the menu shows an entry with no name");
    const auto named = firstNamed.emplace(mod.name(), block.event.nameLine);
    if (!named.second)
      findings.add(block.event.nameLine, name->valueColumn,
                   Rule::kDuplicateName,
                   "a second modification named " + inQuotes(mod.name()) +
                       ", as at line " + std::to_string(named.first->second) +
                       ": the menu shows two identical entries");
    check.modifications.push_back(
        {block.event.modification, block.event.nameLine, block.event.conLine,
         block.event.groupLine, name->valueColumn,
         con == nullptr ? 0 : con->valueColumn, group->valueColumn});
  }
  checkBlanksLines(reading, blanksTold, findings);
  return check;
}
