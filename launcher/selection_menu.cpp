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
  LineNumber() = default;
  // A page's first line, or its line Next, has a number of its own.
  explicit LineNumber(int64_t value) {
    first_ = sizeof digits_;
    do {
      digits_[--first_] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
  }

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

  void append(const char* text) { append(text, std::strlen(text)); }

  // Hands what has gathered to the stream. Everything the dialogue shows
  // leaves through here.
  void write() {
    out_.write(bytes_.get(), static_cast<std::streamsize>(size_));
    size_ = 0;
  }

  // Writes what has gathered and puts it on screen.
  void flush() {
    write();
    out_.flush();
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

// The rows that a pass of the menu shows besides its entries: an error
// message above it (an empty line, the message, an empty line), the line
// Next and the prompt's line.
constexpr int64_t kErrorRows = 3;
constexpr int64_t kPromptRows = 1;

int64_t digitsOf(int64_t number) {
  int64_t digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

// The columns that a line of |prefix| columns and then |text| can take. A
// tab counts as the widest it can be, and each byte of a character of
// several bytes as a column: the count may only come out too high, which
// makes a page shorter, never too tall for its window.
int64_t columnsOf(int64_t prefix, const char* text) {
  int64_t columns = prefix;
  for (; *text != '\0'; ++text) columns += *text == '\t' ? 8 : 1;
  return columns;
}

// The rows that a line of |columns| takes in a window |width| wide. A line
// exactly as wide as the window is counted twice, as a console that wraps
// at once shows it.
int64_t rowsOf(int64_t columns, int32_t width) {
  return width > 0 ? columns / width + 1 : 1;
}

// Where the page that begins at entry |first| ends: as many entries as fit
// in |rows| rows, and at least one.
int32_t pageEnd(const ModificationList& catalogue, int32_t first, int64_t rows,
                int32_t width) {
  int32_t end = first;
  int64_t used = 0;
  for (; end < catalogue.count(); ++end) {
    used += rowsOf(
        columnsOf(digitsOf(int64_t{end} + 1) + 2, catalogue.at(end)->name()),
        width);
    if (used > rows && end > first) break;
  }
  return end;
}

// The entries that one pass of the dialogue shows, [first, end).
struct Page {
  int32_t first = 0;
  int32_t end = 0;
  bool paged = false;  // only part of the catalogue; Next turns the page
};

// The page of this pass: from entry |first| where the whole menu would not
// fit in the window, else the whole menu.
Page pageFor(const ModificationList& catalogue, int32_t first,
             const std::optional<ConsoleSize>& window) {
  const int32_t count = catalogue.count();
  Page whole;
  whole.end = count;
  if (!window) return whole;
  const int64_t nextColumns = columnsOf(digitsOf(int64_t{count} + 1), ") Next");
  const int64_t rows = int64_t{window->rows} - kErrorRows -
                       rowsOf(nextColumns, window->columns) - kPromptRows;
  if (pageEnd(catalogue, 0, rows, window->columns) == count) return whole;
  Page page;
  page.first = first < count ? first : 0;
  page.end = pageEnd(catalogue, page.first, rows, window->columns);
  page.paged = true;
  return page;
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
                                       std::FILE* in, std::ostream& out,
                                       const ConsoleSizeQuery& consoleSize) {
  const int32_t count = catalogue.count();
  MenuPiece piece(out);
  int32_t first = 0;
  for (;;) {
    // Taken at each pass, so that a resized window gets pages that fit.
    const Page page =
        pageFor(catalogue, first,
                consoleSize ? consoleSize() : std::optional<ConsoleSize>());
    first = page.first;
    LineNumber number(int64_t{page.first} + 1);
    for (int32_t i = page.first; i < page.end; ++i, number.next())
      piece.appendLine(number, catalogue.at(i)->name());
    piece.appendLine(LineNumber(int64_t{count} + 1), "Next");
    piece.append("Choice: ");
    piece.flush();
    int32_t choice = readChoice(in);
    if (choice == kEndOfInput) {
      // Leave the shell's prompt a line of its own.
      piece.append("\n");
      piece.flush();
      return nullptr;
    }
    if (choice >= 1 && choice <= count) return catalogue.at(choice - 1);
    if (page.paged && int64_t{choice} == int64_t{count} + 1) {
      first = page.end < count ? page.end : 0;
      piece.append("\n");
      continue;
    }
    piece.append("\nERROR: Invalid selection.\n\n");
  }
}
