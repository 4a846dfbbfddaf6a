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

// The number of a menu line in decimal, counted up in place: the lines are
// numbered 1, 2, 3 and so on, and counting costs less than writing each
// number anew. The text is as a stream writes the number in the default
// locale, which the program never changes.
class LineNumber {
 public:
  const char* text() const { return digits_ + first_; }
  std::size_t size() const { return sizeof digits_ - first_; }

  void next() {
    for (std::size_t i = sizeof digits_; i-- > first_;) {
      if (digits_[i] != '9') {
        ++digits_[i];
        return;
      }
      digits_[i] = '0';
    }
    digits_[--first_] = '1';
  }

 private:
  // Enough for INT32_MAX + 1, the number of the line "Next" after the
  // largest catalogue.
  char digits_[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, '1'};
  std::size_t first_ = sizeof digits_ - 1;
};

class MenuPiece {
 public:
  explicit MenuPiece(std::ostream& out)
      : out_(out), bytes_(new char[kMenuPieceSize]) {}

  // Appends the line "|number|) |text|" and its line end.
  void appendLine(const LineNumber& number, const char* text) {
    const std::size_t textSize = std::strlen(text);
    if (number.size() + 2 + textSize + 1 > kMenuPieceSize - size_) write();
    append(number.text(), number.size());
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
    LineNumber number;
    for (int32_t i = 0; i < count; ++i, number.next())
      piece.appendLine(number, catalogue.at(i)->name());
    piece.appendLine(number, "Next");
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
