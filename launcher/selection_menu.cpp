#include "launcher/selection_menu.h"

#include <charconv>
#include <cstddef>
#include <string>

namespace {

// The menu is handed to the stream in pieces of about this size. Written
// line by line it would reach a terminal, whose output is line-buffered, in
// one write per line.
constexpr std::size_t kMenuPieceSize = 64 * 1024;

// The number in decimal, as the stream's default formatting writes it.
void appendNumber(std::string& text, int64_t number) {
  char digits[24];
  std::to_chars_result end =
      std::to_chars(digits, digits + sizeof digits, number);
  text.append(digits, end.ptr);
}

// One character of input, whatever it is; false at the end of input or on
// a read error, which counts as the end.
bool readCharacter(std::FILE* in, char* c) {
  return std::fscanf(in, "%c", c) == 1;
}

}  // namespace

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

void discardRestOfLine(char last, std::FILE* in) {
  char c = last;
  while (c != '\n') {
    if (!readCharacter(in, &c)) return;
  }
}

int32_t readChoice(std::FILE* in) {
  int32_t value = 0;
  bool outOfRange = false;
  char c;
  if (!readCharacter(in, &c)) return kEndOfInput;
  for (;;) {
    if (c == '\n') break;
    if (!isDigitChar(c)) {
      discardRestOfLine(c, in);
      return -1;
    }
    int digit = c - '0';
    // Beyond 32 bits the answer is out of range; it must never wrap round
    // to a valid number.
    if (value > (INT32_MAX - digit) / 10) outOfRange = true;
    if (!outOfRange) value = value * 10 + digit;
    if (!readCharacter(in, &c)) break;
  }
  return outOfRange ? -1 : value;
}

Modification* selectModification(const ModificationList& catalogue,
                                 std::FILE* in, std::ostream& out) {
  const int32_t count = catalogue.count();
  std::string menu;
  for (;;) {
    menu.clear();
    for (int32_t i = 0; i < count; ++i) {
      // The stream output of a modification is its name.
      appendNumber(menu, i + 1);
      menu += ") ";
      menu += catalogue.at(i)->name();
      menu += '\n';
      if (menu.size() >= kMenuPieceSize) {
        out.write(menu.data(), static_cast<std::streamsize>(menu.size()));
        menu.clear();
      }
    }
    appendNumber(menu, static_cast<int64_t>(count) + 1);
    menu += ") Next\nChoice: ";
    out.write(menu.data(), static_cast<std::streamsize>(menu.size()));
    out.flush();
    int32_t choice = readChoice(in);
    if (choice == kEndOfInput) {
      // Leave the shell's prompt a line of its own.
      out << "\n";
      out.flush();
      return nullptr;
    }
    if (choice >= 1 && choice <= count) return catalogue.at(choice - 1);
    out << "\nERROR: Invalid selection.\n\n";
  }
}
