/*
 * Builds configuration texts in memory and writes them out whole. The catalogue, settings and
 * comment texts open with the same head, and their numbered lines are formatted by one helper. The
 * same count gives the same text on each run.
 */
#include "bench/ini_generator.h"

#include <cstdio>

namespace {

const char kHead[] =
    "// Launcher settings\n"
    "[Settings]\n"
    "Mod Directory: C:\\GAMES\\MODS\\\n";

// The number is passed twice for formats with two conversions; a format with one ignores the
// second. A rendered line must stay below 128 characters, because snprintf returns the full length
// even when it cuts the text.
void appendFormatted(std::string& text, const char* format, long number) {
  char line[128];
  int length = std::snprintf(line, sizeof line, format, number, number);
  if (length > 0) text.append(line, static_cast<std::size_t>(length));
}

// The settings line of key |number|, without its line break.
std::string settingsLine(long number) {
  std::string line;
  appendFormatted(line, "Option %07ld: C:\\GAMES\\MODS\\P%07ld\\", number);
  return line;
}

}  // namespace

std::string catalogueText(long modifications) {
  std::string text(kHead);
  text +=
      "\n"
      "[Modifications]\n"
      "// one block for each modification, each ended by an empty line\n";
  for (long i = 1; i <= modifications; ++i) {
    if (i > 1) text += '\n';
    // Comes after the empty line, so "// Batch 1" stands directly in front of block 10.
    if (i % 10 == 0) appendFormatted(text, "// Batch %ld\n", i / 10);
    if (i % 2 == 1) {
      appendFormatted(text, "Name: Frozen Harbour %ld\n", i);
      text += "Type: Episode\n";
      appendFormatted(text, "Con: H%07ld.SCR\n", i);
      appendFormatted(text, "Group: H%07ld.ARC\n", i);
    } else {
      appendFormatted(text, "Name: Night Shift %ld\n", i);
      text += "Type: Map pack\n";
      appendFormatted(text, "Group: N%07ld.ARC\n", i);
    }
  }
  return text;
}

std::string settingsText(long keys) {
  std::string text(kHead);
  for (long i = 1; i <= keys; ++i) text += settingsLine(i) + '\n';
  return text;
}

std::string commentText(long keys) {
  std::string text(kHead);
  // Two characters go and two come, so the length holds: "Option 0000001" becomes "//tion
  // 0000001".
  for (long i = 1; i <= keys; ++i)
    text += "//" + settingsLine(i).substr(2) + '\n';
  return text;
}

std::string hugeBlockText(long pairs) {
  const std::string header = "[Modifications]\n";
  std::string text;
  // Each "a:b" with its line break takes 4 bytes, so the text grows without reallocating.
  text.reserve(header.size() + static_cast<std::size_t>(pairs) * 4);
  text += header;
  for (long i = 0; i < pairs; ++i) text += "a:b\n";
  return text;
}

bool writeFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file != nullptr &&
                 std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Buffered data may reach the file only at fclose, so its failure counts as a failed write.
  if (file != nullptr && std::fclose(file) != 0) written = false;
  if (!written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}
