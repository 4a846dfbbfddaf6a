/*
 * Keeps findings in the order they were added and turns them into text. The stored list is never
 * sorted: inOrder sorts a copy on each call, so adding and removing can go on after a read, and
 * the order of adding is still there to settle ties. writeFinding prints one finding at a time, so
 * a caller that wants sorted output walks inOrder.
 */
#include "checker/findings.h"

#include <algorithm>
#include <utility>

void Findings::add(int32_t line, Rule rule, Severity severity,
                   std::string text) {
  findings_.push_back({line, severity, rule, std::move(text)});
}

void Findings::drop(int32_t line, Rule rule) {
  removeIf([line, rule](const Finding& f) {
    return f.line == line && f.rule == rule;
  });
}

void Findings::append(const Findings& more) {
  // |more| must be another object, since insert may not take its range from the vector it grows.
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
  // std::sort could swap findings that tie on line and severity; the stable sort keeps them as
  // added.
  std::stable_sort(
      sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        // Line 0 (the whole file) goes after every line.
        auto rank = [](int32_t line) { return line == 0 ? INT32_MAX : line; };
        if (rank(a.line) != rank(b.line)) return rank(a.line) < rank(b.line);
        // Relies on the enumerators of Severity standing in the order error, warning, note.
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
  if (finding.line > 0) out << ":" << finding.line;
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

std::string inQuotes(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown = "'";
  for (char c : text) {
    // char may be signed, and a negative value would index kHex out of range; as unsigned, 0xEF
    // splits into 14 and 15 and shows as \xEF.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0F];
    } else {
      shown += c;
    }
  }
  shown += "'";
  return shown;
}

std::string quotedList(const std::vector<std::string>& texts,
                       const char* last) {
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Three texts get ", " before the second and |last| before the third; a single text gets no
    // separator.
    if (i > 0) list += i + 1 == texts.size() ? last : ", ";
    list += inQuotes(texts[i]);
  }
  return list;
}
