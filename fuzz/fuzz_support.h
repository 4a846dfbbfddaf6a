// Shared pieces of the fuzz targets: a check that stops the run with a
// message, a scratch file for the readers, and small reference models of the
// configuration rules written straight from the documented behaviour, with
// std::string and none of the code under test, so that a target can compare
// what the code gives with what the rules say.
#ifndef AMBERSHORE_FUZZ_FUZZ_SUPPORT_H_
#define AMBERSHORE_FUZZ_FUZZ_SUPPORT_H_

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// abort() makes libFuzzer keep the input that broke the invariant.
#define FUZZ_CHECK(condition, message)                                        \
  do {                                                                        \
    if (!(condition)) {                                                       \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n  (%s)\n", __FILE__, \
                   __LINE__, message, #condition);                            \
      std::abort();                                                           \
    }                                                                         \
  } while (false)

namespace fuzz {

// The line limit of the configuration file.
constexpr std::size_t kMaxLine = 255;

inline bool blank(char c) { return c == ' ' || c == '\t'; }

inline std::string trim(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

inline bool isTrimmed(const char* text) {
  std::size_t length = std::strlen(text);
  return length == 0 || (!blank(text[0]) && !blank(text[length - 1]));
}

// Keys and section names match with only A to Z folded.
inline char fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool equalNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

// The lines a reader sees in a file of these bytes: a line ends at LF, a CR
// directly before that LF is part of the line break, only the first 255
// characters of a line are kept, the text of a line ends at its first NUL,
// and after a final LF (or in an empty file) comes one more, empty line.
inline std::vector<std::string> fileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t lineFeed = bytes.find('\n', start);
    bool ended = lineFeed != std::string::npos;
    std::string line =
        bytes.substr(start, (ended ? lineFeed : bytes.size()) - start);
    if (ended && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    lines.push_back(line.substr(0, line.find('\0')));
    if (!ended) return lines;
    start = lineFeed + 1;
  }
}

// The three classifications, on a line given as its text.
inline bool refIsComment(const std::string& line) {
  return line.size() >= 2 && trim(line).compare(0, 2, "//") == 0;
}

inline std::optional<std::string> refSectionName(const std::string& line) {
  if (line.size() < 3) return std::nullopt;
  std::string text = trim(line);
  if (text.size() < 2 || text.front() != '[' || text.back() != ']')
    return std::nullopt;
  return trim(text.substr(1, text.size() - 2));
}

using Pair = std::pair<std::string, std::string>;

inline std::optional<Pair> refPair(const std::string& line) {
  if (line.size() < 3) return std::nullopt;
  std::string text = trim(line);
  std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  return Pair(trim(text.substr(0, colon)), trim(text.substr(colon + 1)));
}

// readSection: |wanted| null or empty reads the whole file.
inline std::vector<Pair> refReadSection(const std::string& bytes,
                                        const char* wanted,
                                        bool allowDuplicates) {
  const bool wholeFile = wanted == nullptr || wanted[0] == '\0';
  bool inSection = wholeFile;
  std::vector<Pair> result;
  for (const std::string& line : fileLines(bytes)) {
    if (refIsComment(line)) continue;
    std::optional<Pair> pair = refPair(line);
    std::optional<std::string> name = refSectionName(line);
    if (inSection) {
      if (pair) {
        bool taken = false;
        for (const Pair& p : result)
          if (equalNoCase(p.first, pair->first)) taken = true;
        if (allowDuplicates || !taken) result.push_back(*pair);
      } else if (name && !wholeFile) {
        break;
      }
    }
    if (name && wanted != nullptr && equalNoCase(*name, wanted))
      inSection = true;
  }
  return result;
}

struct RefModification {
  std::string name, type, con, group;
};

struct RefCatalogue {
  std::vector<RefModification> modifications;
  std::string output;
};

inline const std::string* refFind(const std::vector<Pair>& block,
                                  const char* key) {
  for (const Pair& p : block)
    if (equalNoCase(p.first, key)) return &p.second;
  return nullptr;
}

// readModifications: blocks end at an empty line, at the header that ends
// the section, and at the end of the file.
inline RefCatalogue refReadModifications(const std::string& bytes,
                                         const char* wanted) {
  RefCatalogue catalogue;
  std::vector<Pair> block;
  auto complete = [&] {
    const std::string* name = refFind(block, "Name");
    const std::string* type = refFind(block, "Type");
    const std::string* con = refFind(block, "Con");
    const std::string* group = refFind(block, "Group");
    if (name && type && group) {
      catalogue.modifications.push_back(
          {*name, *type, con ? *con : std::string(), *group});
    } else {
      catalogue.output += "ERROR: Invalid mod detected.";
      if (name) catalogue.output += " Name of mod: \"" + *name + "\"";
      catalogue.output += "\n";
    }
    block.clear();
  };
  bool inSection = false;
  for (const std::string& line : fileLines(bytes)) {
    if (refIsComment(line)) continue;
    std::optional<Pair> pair = refPair(line);
    std::optional<std::string> name = refSectionName(line);
    if (inSection) {
      if (pair) {
        block.push_back(*pair);
      } else if (name) {
        break;
      } else if (line.empty() && !block.empty()) {
        complete();
      }
    }
    if (name && wanted != nullptr && equalNoCase(*name, wanted))
      inSection = true;
  }
  if (!block.empty()) complete();
  return catalogue;
}

// A file of its own in TMPDIR (or /tmp) for the readers, rewritten for each
// input and removed when the target exits normally.
class ScratchFile {
 public:
  ScratchFile() {
    const char* folder = std::getenv("TMPDIR");
    path_ =
        std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") +
        "/ambershore_fuzz_XXXXXX";
    int descriptor = mkstemp(&path_[0]);
    FUZZ_CHECK(descriptor >= 0, "cannot make the scratch file");
    close(descriptor);
  }
  ~ScratchFile() { std::remove(path_.c_str()); }

  const char* path() const { return path_.c_str(); }

  void write(const uint8_t* data, std::size_t size) const {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    FUZZ_CHECK(file != nullptr, "cannot open the scratch file");
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, file) == size,
               "cannot write the scratch file");
    FUZZ_CHECK(std::fclose(file) == 0, "cannot close the scratch file");
  }

 private:
  std::string path_;
};

}  // namespace fuzz

#endif  // AMBERSHORE_FUZZ_FUZZ_SUPPORT_H_
