#include "launcher/selection_menu.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The menu's lines gather in a piece of this size, which goes to the
// stream whenever the next line would not fit. Written line by line, the
// menu would reach a terminal, whose output is line-buffered, in one write
// per line.
constexpr std::size_t kMenuPieceSize = 64 * 1024;

// The longest number a menu line begins with, INT32_MAX + 1 for the line
// "Next", and the ") " after it.
constexpr std::size_t kMaxNumberSize = 10 + 2;

class MenuPiece {
 public:
  explicit MenuPiece(std::ostream& out)
      : out_(out), bytes_(new char[kMenuPieceSize]) {}

  // Appends the line "|number|) |text|" and its line end. The number
  // is written in decimal, as a stream writes it in the default locale,
  // which the program never changes: the stream's formatting through its
  // locale would cost more than the rest of the line.
  void appendLine(uint64_t number, const char* text) {
    const std::size_t textSize = std::strlen(text);
    if (kMaxNumberSize + textSize + 1 > kMenuPieceSize - size_) write();
    char digits[kMaxNumberSize];
    char* const digitsEnd = digits + sizeof digits;
    char* first = digitsEnd;
    do {
      *--first = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number != 0);
    append(first, static_cast<std::size_t>(digitsEnd - first));
    append(") ", 2);
    append(text, textSize);
    append("\n", 1);
  }

  // Hands what has gathered to the stream.
  void write() {
    out_.write(bytes_.get(), static_cast<std::streamsize>(size_));
    size_ = 0;
  }

  // A text longer than the whole piece, which no line of the file can
  // give, goes to the stream by itself.
  void append(const char* text, std::size_t textSize) {
    if (textSize > kMenuPieceSize - size_) {
      write();
      out_.write(text, static_cast<std::streamsize>(textSize));
      return;
    }
    std::memcpy(bytes_.get() + size_, text, textSize);
    size_ += textSize;
  }

 private:
  std::ostream& out_;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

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
  MenuPiece piece(out);
  for (;;) {
    for (int32_t i = 0; i < count; ++i)
      piece.appendLine(static_cast<uint64_t>(i) + 1, catalogue.at(i)->name());
    piece.appendLine(static_cast<uint64_t>(count) + 1, "Next");
    piece.append("Choice: ", 8);
    piece.write();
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
