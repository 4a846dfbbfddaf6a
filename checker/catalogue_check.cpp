#include "checker/catalogue_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "checker/nearest_name.h"
#include "config/catalogue_reader.h"
#include "config/line_grammar.h"
#include "config/read_observer.h"
#include "config/section_reader.h"
#include "foundation/text_utils.h"

namespace {

constexpr char kSettings[] = "Settings";
constexpr char kModifications[] = "Modifications";
constexpr char kModDirectory[] = "Mod Directory";
// Name first: its repeat says more than the others'.
const std::vector<const char*> kBlockKeys = {"Name", "Type", "Con", "Group"};

// A line as a reader reported it, copied out of the reader's buffer.
struct LineRecord {
  int32_t number = 0;
  std::string text;
  bool cut = false;
  LineKind kind = LineKind::kIgnored;
  std::string key;
  std::string value;
  std::string name;  // where the line is also a header
};

std::string textOf(TextRange range) {
  if (range.begin == nullptr) return std::string();
  return std::string(range.begin, range.size());
}

LineRecord recordOf(const LineEvent& event) {
  LineRecord record;
  record.number = event.number;
  record.text = event.text;
  record.cut = event.cut;
  record.kind = event.kind;
  if (event.kind == LineKind::kPair) {
    record.key = textOf(event.key);
    record.value = textOf(event.value);
  }
  record.name = textOf(event.name);
  return record;
}

// Keys and section names are matched by the readers' one rule.
bool sameKey(const std::string& a, const char* b) {
  return ::sameKey(a.c_str(), b);
}

bool isKnownBlockKey(const std::string& key) {
  for (const char* known : kBlockKeys)
    if (sameKey(key, known)) return true;
  return false;
}

// The lines that one reading of the launcher's took as its section: from
// the wanted header (excluded) up to the header that ended it (excluded),
// or the end of the file.
struct SectionRange {
  int32_t header = 0;  // 0: the section was not found
  int32_t end = INT32_MAX;

  bool holds(int32_t line) const {
    return header > 0 && line > header && line < end;
  }
};

// The hint that ends the finding for a key that nothing reads.
std::string unknownKeyHint(const std::string& key,
                           const std::vector<const char*>& known) {
  if (const char* nearest = nearestName(key, known))
    return "; did you mean " + inQuotes(nearest) + "?";
  if (!key.empty() && (key[0] == '#' || key[0] == ';'))
    return "; only '//' at the start of a line makes a comment";
  return "; it is ignored";
}

void checkSettingsPairs(const std::vector<LineRecord>& lines,
                        const SectionRange& range, Findings& findings,
                        int32_t* modDirectoryLine) {
  for (const LineRecord& line : lines) {
    if (line.kind != LineKind::kPair || !range.holds(line.number)) continue;
    if (sameKey(line.key, kModDirectory)) {
      if (*modDirectoryLine == 0) {
        *modDirectoryLine = line.number;
      } else {
        findings.warning(line.number,
                         "'Mod Directory' given again: the launcher keeps the "
                         "first, at line " +
                             std::to_string(*modDirectoryLine));
      }
    } else if (isKnownBlockKey(line.key)) {
      findings.warning(line.number,
                       "the key " + inQuotes(line.key) +
                           " belongs in a block of [Modifications]; "
                           "[Settings] knows only 'Mod Directory'");
    } else {
      findings.warning(line.number,
                       "unknown key " + inQuotes(line.key) + " in [Settings]" +
                           unknownKeyHint(line.key, {kModDirectory}));
    }
  }
}

// The pairs of one catalogue block, looked at when the reader completes it.
void checkBlockPairs(const std::vector<LineRecord>& pairs, Findings& findings) {
  // The line of the first pair of each of the four keys: only a key that
  // the launcher uses can be lost by a repeat.
  int32_t firstOf[4] = {0, 0, 0, 0};
  for (const LineRecord& pair : pairs) {
    std::size_t known = 0;
    while (known < kBlockKeys.size() && !sameKey(pair.key, kBlockKeys[known]))
      ++known;
    if (known == kBlockKeys.size()) {
      if (sameKey(pair.key, kModDirectory)) {
        findings.warning(pair.number,
                         "'Mod Directory' belongs in [Settings]; in a block "
                         "it is ignored");
      } else {
        findings.warning(pair.number, "unknown key " + inQuotes(pair.key) +
                                          unknownKeyHint(pair.key, kBlockKeys));
      }
      continue;
    }
    if (firstOf[known] == 0) {
      firstOf[known] = pair.number;
      continue;
    }
    std::string text = inQuotes(pair.key) +
                       " given again in this block: the launcher keeps the "
                       "first, at line " +
                       std::to_string(firstOf[known]);
    if (known == 0)
      text +=
          "; an empty line is probably missing between two modifications, "
          "and the second is lost";
    findings.warning(pair.number, text);
  }
}

std::string missingKeys(const BlockEvent& block) {
  std::vector<const char*> missing;
  if (block.nameLine == 0) missing.push_back("Name");
  if (block.typeLine == 0) missing.push_back("Type");
  if (block.groupLine == 0) missing.push_back("Group");
  std::string text;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) text += i + 1 == missing.size() ? " and " : ", ";
    text += inQuotes(missing[i]);
  }
  return text;
}

// Bytes at the start of a line that a reader of the file would not see:
// controls other than the tab, DEL, and every byte from 128 on (a
// byte-order mark, say).
std::size_t hiddenPrefixLength(const std::string& text) {
  std::size_t length = 0;
  while (length < text.size()) {
    const auto byte = static_cast<unsigned char>(text[length]);
    if (!(byte < 0x20 && byte != '\t') && byte < 0x7F) break;
    ++length;
  }
  return length;
}

bool onlyBlanks(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!isBlank(c)) return false;
  return true;
}

// What a line that no reader could use was probably meant to be.
std::string ignoredLineHint(const std::string& text) {
  const char kComment[] = "only '//' at the start of a line makes a comment";
  const TextRange line = trimmed(rangeOf(text.c_str()));
  if (line.size() > 0 && line.begin[0] == '[')
    return std::string(
               "; a header is '[', the section's name and ']', alone "
               "on its line, and ") +
           kComment;
  if (text.find('=') != std::string::npos)
    return std::string("; ':' separates a key from its value, not '=', and ") +
           kComment;
  return std::string("; ") + kComment;
}

// Findings about single lines and the file's sections, from the reading of
// the whole file.
void checkLines(const std::vector<LineRecord>& lines,
                const SectionRange& settings, const SectionRange& catalogue,
                Findings& findings) {
  // The section that a line stands in, by the headers before it: none
  // before the first header and after a header with an empty name.
  bool inSomeSection = false;
  for (const LineRecord& line : lines) {
    const int32_t n = line.number;
    if (line.cut)
      findings.warning(n,
                       "line longer than 255 characters: the launcher reads "
                       "its first 255 and skips the rest of the line");

    bool explained = false;
    if (line.kind != LineKind::kHeader) {
      const bool bom = n == 1 && line.text.compare(0, 3, "\xEF\xBB\xBF") == 0;
      const std::string rest =
          line.text.substr(bom ? 3 : hiddenPrefixLength(line.text));
      const bool hidesHeader =
          rest.size() < line.text.size() && isSectionHeader(rest.c_str());
      const bool hidesComment = bom && isCommentLine(rest.c_str());
      if (bom) {
        std::string text =
            "the file begins with a byte-order mark (\\xEF\\xBB\\xBF), which "
            "the launcher reads as part of the first line";
        if (hidesHeader)
          text += ", so " + inQuotes(rest) +
                  " is no header and its section "
                  "is not read";
        else if (hidesComment)
          text += ", so this line is no comment";
        findings.warning(n, text + "; save the file without it");
      } else if (hidesHeader) {
        findings.warning(n, "the bytes " +
                                inQuotes(line.text.substr(
                                    0, line.text.size() - rest.size())) +
                                " before " + inQuotes(rest) +
                                " hide the header: its section is not read");
      }
      explained = hidesHeader || hidesComment;
    }

    switch (line.kind) {
      case LineKind::kHeader:
        if (line.name.empty()) {
          findings.warning(n,
                           "a header with an empty name ends the section "
                           "before it and begins none");
          inSomeSection = false;
          break;
        }
        inSomeSection = true;
        if (sameKey(line.name, kSettings) ||
            sameKey(line.name, kModifications)) {
          const SectionRange& first =
              sameKey(line.name, kSettings) ? settings : catalogue;
          if (n != first.header)
            findings.warning(
                n, "a second [" +
                       std::string(sameKey(line.name, kSettings)
                                       ? kSettings
                                       : kModifications) +
                       "] section, which the launcher never reads: it reads "
                       "only the first, at line " +
                       std::to_string(first.header));
        } else if (const char* nearest =
                       nearestName(line.name, {kSettings, kModifications})) {
          findings.warning(n, "the launcher reads no section " +
                                  inQuotes(line.name) + "; did you mean [" +
                                  nearest + "]?");
        } else {
          findings.note(n, "the launcher does not read the section " +
                               inQuotes(line.name));
        }
        break;
      case LineKind::kPair:
        if (!inSomeSection && !explained)
          findings.warning(n, "the pair " + inQuotes(line.key) +
                                  " stands outside any section, where the "
                                  "launcher reads nothing");
        break;
      case LineKind::kIgnored:
        if (explained) break;
        if (onlyBlanks(line.text)) {
          // Elsewhere a line of blanks is as harmless as an empty one.
          if (catalogue.holds(n))
            findings.warning(n,
                             "this line holds only blanks, so it is no empty "
                             "line and does not end a block");
          break;
        }
        findings.warning(n,
                         "this line is ignored: it is neither empty, a "
                         "comment, a header nor a 'Key: value' pair" +
                             ignoredLineHint(line.text));
        break;
      case LineKind::kComment:
      case LineKind::kEmpty:
        break;
    }
  }
}

}  // namespace

CatalogueCheck checkCatalogue(const std::string& path) {
  CatalogueCheck check;
  {
    // The readers say nothing of a file they cannot open; the author needs
    // to know why.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      check.findings.error(0, "cannot read the file: it is a folder");
      return check;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      const int why = errno;
      check.findings.error(
          0, std::string("cannot open the file: ") +
                 (why != 0 ? std::strerror(why) : "reason unknown"));
      return check;
    }
    std::fclose(file);
  }
  check.opened = true;

  // The whole file, as the section reader reads it when asked for no
  // section: every line, classified by the launcher's grammar.
  std::vector<LineRecord> lines;
  {
    ReadObserver observer;
    observer.line = [&lines](const LineEvent& e) {
      lines.push_back(recordOf(e));
    };
    readSection(path.c_str(), nullptr, true, &observer);
  }

  // The settings, as the launcher reads them.
  SectionRange settingsRange;
  std::vector<LineRecord> settingsLines;
  {
    ReadObserver observer;
    observer.line = [&settingsLines](const LineEvent& e) {
      if (e.kind == LineKind::kPair) settingsLines.push_back(recordOf(e));
    };
    observer.sectionBegun = [&settingsRange](int32_t n) {
      settingsRange.header = n;
    };
    observer.sectionEnded = [&settingsRange](int32_t n) {
      settingsRange.end = n;
    };
    check.settings = readSection(path.c_str(), kSettings, false, &observer);
  }
  check.modDirectory = findValue(kModDirectory, check.settings.get());
  checkSettingsPairs(settingsLines, settingsRange, check.findings,
                     &check.modDirectoryLine);

  // The catalogue, as the launcher reads it.
  SectionRange catalogueRange;
  std::vector<LineRecord> blockPairs;
  {
    ReadObserver observer;
    Findings& findings = check.findings;
    std::vector<CheckedModification>& mods = check.modifications;
    // The line of the first modification of each name.
    std::unordered_map<std::string, int32_t> firstNamed;
    observer.line = [&](const LineEvent& e) {
      if (!catalogueRange.holds(e.number)) return;
      if (e.kind == LineKind::kPair) blockPairs.push_back(recordOf(e));
    };
    observer.sectionBegun = [&catalogueRange](int32_t n) {
      catalogueRange.header = n;
    };
    observer.sectionEnded = [&catalogueRange](int32_t n) {
      catalogueRange.end = n;
    };
    observer.blockCompleted = [&](const BlockEvent& block) {
      checkBlockPairs(blockPairs, findings);
      if (block.modification == nullptr) {
        std::string text = "this block";
        for (const LineRecord& pair : blockPairs)
          if (pair.number == block.nameLine)
            text = "the block " + inQuotes(pair.value);
        findings.error(block.firstLine,
                       text + " lacks " + missingKeys(block) +
                           ": the launcher rejects it (\"ERROR: Invalid mod "
                           "detected.\")");
        blockPairs.clear();
        return;
      }
      blockPairs.clear();
      const Modification& mod = *block.modification;
      if (mod.name()[0] == '\0')
        findings.warning(block.nameLine,
                         "an empty 'Name': the menu shows an entry with no "
                         "name");
      const auto named = firstNamed.emplace(mod.name(), block.nameLine);
      if (!named.second)
        findings.warning(block.nameLine,
                         "a second modification named " + inQuotes(mod.name()) +
                             ", as at line " +
                             std::to_string(named.first->second) +
                             ": the menu shows two identical entries");
      mods.push_back(
          {block.modification, block.nameLine, block.conLine, block.groupLine});
    };
    // The launcher's own error lines go nowhere: the findings say more.
    std::ostream discarded(nullptr);
    check.catalogue =
        readModifications(path.c_str(), kModifications, discarded, &observer);
  }

  checkLines(lines, settingsRange, catalogueRange, check.findings);

  if (settingsRange.header == 0) {
    check.findings.note(0,
                        "no [Settings] section, so no 'Mod Directory': the "
                        "launcher looks for the modifications' files in the "
                        "game's folder");
  } else if (check.modDirectory == nullptr) {
    check.findings.note(settingsRange.header,
                        "no 'Mod Directory' in [Settings]: the launcher looks "
                        "for the modifications' files in the game's folder");
  } else {
    const std::string folder = check.modDirectory;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
      check.findings.warning(
          check.modDirectoryLine,
          "'Mod Directory' is " + inQuotes(folder) +
              ", which does not end with '\\' or '/': each 'Group' and "
              "'Con' is appended to it directly, as in " +
              inQuotes(
                  folder +
                  (check.modifications.empty()
                       ? std::string("NAME.ARC")
                       : std::string(
                             check.modifications[0].modification->group()))));
  }

  if (catalogueRange.header == 0) {
    std::string text =
        "no [Modifications] section: the menu would offer only \"Next\"";
    for (const LineRecord& line : lines)
      if (line.kind == LineKind::kHeader &&
          nearestName(line.name, {kModifications}) != nullptr) {
        text += " (is " + inQuotes(line.name) + " at line " +
                std::to_string(line.number) + " meant?)";
        break;
      }
    check.findings.error(0, text);
  } else if (check.catalogue->count() == 0) {
    check.findings.error(catalogueRange.header,
                         "no modification in [Modifications]: the menu would "
                         "offer only \"Next\"");
  }
  return check;
}
