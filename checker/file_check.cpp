#include "checker/checks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "config/line_reader.h"
#include "foundation/text_utils.h"
#include "platform/player_text.h"

namespace {

enum class Encoding { kText, kUtf16LittleEndian, kUtf16BigEndian, kCrAlone };

// Text of mostly ASCII in UTF-16 has a NUL in every other byte; a file of
// eight bits has none to speak of.
bool nulInEveryOther(const std::vector<unsigned char>& bytes,
                     std::size_t first) {
  std::size_t nuls = 0;
  std::size_t places = 0;
  for (std::size_t i = first; i < bytes.size(); i += 2) {
    ++places;
    if (bytes[i] == 0) ++nuls;
  }
  return places >= 2 && nuls * 10 >= places * 9;
}

Encoding encodingOf(std::FILE* file) {
  std::vector<unsigned char> start(512);
  start.resize(std::fread(start.data(), 1, start.size(), file));
  if (start.size() >= 2) {
    if (start[0] == 0xFF && start[1] == 0xFE)
      return Encoding::kUtf16LittleEndian;
    if (start[0] == 0xFE && start[1] == 0xFF) return Encoding::kUtf16BigEndian;
  }
  if (nulInEveryOther(start, 1) && !nulInEveryOther(start, 0))
    return Encoding::kUtf16LittleEndian;
  if (nulInEveryOther(start, 0) && !nulInEveryOther(start, 1))
    return Encoding::kUtf16BigEndian;

  // Lines ending in CR alone: a CR, and no LF anywhere in the file.
  bool cr = false;
  std::vector<char> block(64 * 1024);
  std::memcpy(block.data(), start.data(), start.size());
  std::size_t got = start.size();
  do {
    const char* bytes = block.data();
    if (std::memchr(bytes, '\n', got) != nullptr) return Encoding::kText;
    cr = cr || std::memchr(bytes, '\r', got) != nullptr;
    got = std::fread(block.data(), 1, block.size(), file);
  } while (got > 0);
  return cr ? Encoding::kCrAlone : Encoding::kText;
}

// Windows: the launcher takes the file's letters as UTF-8 or in the ANSI
// code page, by its bytes, and so does this check; which one is said
// where it matters, for a file with letters beyond ASCII.
void noteTextEncoding(const std::string& path, Findings& findings) {
  const TextEncodingChoice choice = useTextEncodingOf(path.c_str());
  if (!choice.beyondAscii) return;
  if (choice.encoding == TextEncoding::kUtf8) {
    findings.add(0, 0, Rule::kTextEncoding,
                 "the file is read as UTF-8, which its bytes are");
  } else if (choice.encoding == TextEncoding::kAnsiCodePage) {
    findings.add(0, 0, Rule::kTextEncoding,
                 "the file is read in this machine's ANSI code page (" +
                     std::to_string(choice.codePage) +
                     "), since its bytes are not UTF-8; its letters "
                     "beyond ASCII read otherwise on a machine with "
                     "another code page: save it as UTF-8 to keep them");
  }
}

}  // namespace

bool checkFileOpens(const std::string& path, Findings& findings) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    findings.add(0, 0, Rule::kCannotOpen,
                 "cannot read the file: it is a folder");
    return false;
  }
  // As the launcher opens it: a FIFO or a device is never read, so that
  // neither can hold the check up.
  ReadStatus opened;
  const InputFile file(openRegularFile(path.c_str(), &opened));
  if (file == nullptr) {
    const int why = opened.error;
    findings.add(0, 0, Rule::kCannotOpen,
                 opened.outcome == ReadStatus::kNotRegular
                     ? std::string("cannot read the file: it is not a regular "
                                   "file, and the launcher reads none")
                     : std::string("cannot open the file: ") +
                           (why != 0 ? std::strerror(why) : "reason unknown"));
    return false;
  }
  return true;
}

bool checkFileEncoding(const std::string& path, Findings& findings) {
  const InputFile file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return true;  // the readers will see no line either
  const char kSaveAsText[] =
      "save it as UTF-8 (without a byte-order mark), which keeps every "
      "letter";
  switch (encodingOf(file.get())) {
    case Encoding::kText:
      noteTextEncoding(path, findings);
      return true;
    case Encoding::kUtf16LittleEndian:
    case Encoding::kUtf16BigEndian:
      findings.add(0, 0, Rule::kUtf16File,
                   std::string("the file is in UTF-16, which the "
                               "launcher cannot read: every other "
                               "byte of its text is a NUL, and no line "
                               "reads as written; ") +
                       kSaveAsText);
      return false;
    case Encoding::kCrAlone:
      findings.add(0, 0, Rule::kCrLineEnds,
                   "the lines of the file end in CR alone, which the "
                   "launcher does not take as line ends: it reads the "
                   "whole file as one line; save it with LF (or CR LF) "
                   "line ends");
      return false;
  }
  return true;
}

bool fileIsUtf8(const std::string& path) {
  // Only a regular file, as the launcher reads it: a FIFO would hold the
  // check up.
  ReadStatus opened;
  const InputFile file(openRegularFile(path.c_str(), &opened));
  if (file == nullptr) return false;
  Utf8Check check;
  std::vector<char> block(64 * 1024);
  std::size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0)
    check.add(block.data(), got);
  return std::ferror(file.get()) == 0 && check.valid();
}
