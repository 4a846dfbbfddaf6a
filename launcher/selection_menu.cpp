#include "launcher/selection_menu.h"

#include <cstddef>
#include <sstream>
#include <string>

namespace {

// The menu is handed to the stream in pieces of about this size. Written
// line by line it would reach a terminal, whose output is line-buffered, in
// one write per line.
constexpr std::size_t kMenuPieceSize = 64 * 1024;

void writePiece(std::ostream& out, std::ostringstream& piece) {
  const std::string text = piece.str();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  piece.str(std::string());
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
      return kInvalidAnswer;
    }
    int digit = c - '0';
    // Beyond 32 bits the answer is out of range; it must never wrap round
    // to a valid number.
    if (value > (INT32_MAX - digit) / 10) outOfRange = true;
    if (!outOfRange) value = value * 10 + digit;
    if (!readCharacter(in, &c)) break;
  }
  return outOfRange ? kInvalidAnswer : value;
}

const Modification* selectModification(const ModificationList& catalogue,
                                       std::FILE* in, std::ostream& out) {
  const int32_t count = catalogue.count();
  std::ostringstream piece;
  for (;;) {
    for (int32_t i = 0; i < count; ++i) {
      piece << (i + 1) << ") " << *catalogue.at(i) << "\n";
      if (static_cast<std::size_t>(piece.tellp()) >= kMenuPieceSize)
        writePiece(out, piece);
    }
    piece << (static_cast<int64_t>(count) + 1) << ") Next";
    piece << "\nChoice: ";
    writePiece(out, piece);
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
