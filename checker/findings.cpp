#include "checker/findings.h"

#include <algorithm>
#include <utility>

#include "foundation/text_utils.h"
#include "platform/player_text.h"

void Findings::add(int32_t line, int32_t column, Rule rule, Severity severity,
                   std::string text) {
  findings_.push_back({line, column, severity, rule, std::move(text)});
}

void Findings::drop(int32_t line, Rule rule) {
  removeIf([line, rule](const Finding& f) {
    return f.line == line && f.rule == rule;
  });
}

void Findings::append(const Findings& more) {
  findings_.insert(findings_.end(), more.findings_.begin(),
                   more.findings_.end());
}

void Findings::removeIf(const std::function<bool(const Finding&)>& silenced) {
  findings_.erase(std::remove_if(findings_.begin(), findings_.end(), silenced),
                  findings_.end());
}

int32_t Findings::count(Severity severity) const {
  return static_cast<int32_t>(std::count_if(
      findings_.begin(), findings_.end(),
      [severity](const Finding& f) { return f.severity == severity; }));
}

std::vector<Finding> Findings::inOrder() const {
  std::vector<Finding> sorted = findings_;
  std::stable_sort(
      sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        // Line 0 (the whole file) goes after every line.
        auto rank = [](int32_t line) { return line == 0 ? INT32_MAX : line; };
        if (rank(a.line) != rank(b.line)) return rank(a.line) < rank(b.line);
        return a.severity < b.severity;
      });
  return sorted;
}

namespace {

// The sequence that GCC writes before a severity's word.
const char* colourOf(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "\033[01;31m\033[K";
    case Severity::kWarning:
      return "\033[01;35m\033[K";
    case Severity::kNote:
      break;
  }
  return "\033[01;36m\033[K";
}

std::string counted(int32_t n, const char* word) {
  std::string text = std::to_string(n) + " " + word;
  if (n != 1) text += "s";
  return text;
}

constexpr char kColourEnd[] = "\033[m\033[K";

}  // namespace

void writeFinding(std::ostream& out, const std::string& file,
                  const Finding& finding, bool colour) {
  out << file;
  if (finding.line > 0) out << ":" << finding.line << ":" << finding.column;
  out << ": ";
  const char* start = colour ? colourOf(finding.severity) : "";
  const char* end = colour ? kColourEnd : "";
  out << start << severityWord(finding.severity) << end << ": " << finding.text
      << " [" << start << nameOf(finding.rule) << end << "]\n";
}

std::string summaryLine(int32_t modifications, int32_t errors,
                        int32_t warnings) {
  return counted(modifications, "modification") + ", " +
         counted(errors, "error") + ", " + counted(warnings, "warning");
}

namespace {

LetterForm currentForm = LetterForm::kEscaped;

// Characters that show nothing, or move the text around them.
bool showsNothing(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0xAD ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// How many bytes at |i| are shown as they are: 0 for a byte to escape.
std::size_t shownAsItIs(std::string_view text, std::size_t i, LetterForm form) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x80) return byte < 0x20 || byte == 0x7F ? 0 : 1;
  if (form == LetterForm::kEscaped) return 0;
  char32_t code = 0;
  std::size_t length = 0;
  if (form == LetterForm::kCodePage) {
    if (!ansiCharacterAt(text, i, &code, &length)) return 0;
  } else {
    length = utf8CharacterAt(text, i, &code);
  }
  return length == 0 || showsNothing(code) ? 0 : length;
}

}  // namespace

std::string shownText(std::string_view text, LetterForm form) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t plain = shownAsItIs(text, i, form);
    if (plain == 0) {
      // A letter of a double-byte code page is escaped whole: its second
      // byte may be that of an ASCII character.
      const std::size_t length = textCharacterLength(text, i);
      for (std::size_t k = 0; k < length; ++k) {
        appendByteEscape(static_cast<unsigned char>(text[i + k]), &shown);
      }
      i += length;
      continue;
    }
    if (text[i] == '\\' && i + 1 < text.size() &&
        (text[i + 1] == 'x' || text[i + 1] == '\\' ||
         shownAsItIs(text, i + 1, form) == 0))
      shown += '\\';
    shown.append(text.substr(i, plain));
    i += plain;
  }
  return shown;
}

LetterFormScope::LetterFormScope(LetterForm form) : previous_(currentForm) {
  currentForm = form;
}

LetterFormScope::~LetterFormScope() { currentForm = previous_; }

std::string inQuotes(std::string_view text) {
  return "'" + shownText(text, currentForm) + "'";
}

std::string inQuotesAsBytes(std::string_view text) {
  return "'" + shownText(text, LetterForm::kEscaped) + "'";
}

std::string quotedList(const std::vector<std::string>& texts,
                       const char* last) {
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) list += i + 1 == texts.size() ? last : ", ";
    list += inQuotes(texts[i]);
  }
  return list;
}
