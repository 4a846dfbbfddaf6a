/*
 * Walks the text once, holding the word being built, whether a word is open and whether a quoted
 * run is open. A word opens at its first character other than a parting blank, even a quote that
 * is dropped, so a lone pair of quotes still yields an empty word.
 */
#include "checker/checks.h"

#include "platform/player_text.h"

std::vector<std::string> cRuntimeWords(const std::string& text,
                                       bool* endsQuoted) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      std::size_t backslashes = 0;
      while (i < text.size() && text[i] == '\\') {
        ++backslashes;
        ++i;
      }
      // Only a quote after the run gives backslashes a meaning: three before one give 3 / 2 = 1
      // backslash and, 3 being odd, a literal quote.
      if (i < text.size() && text[i] == '"') {
        word.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          word += '"';
          ++i;
        }
        // An even run leaves the quote to the next turn, with its meaning.
      } else {
        word.append(backslashes, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        word += '"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    // A letter of a double-byte code page whole, its second byte with it.
    const std::size_t length = textCharacterLength(text, i);
    word.append(text, i, length);
    i += length;
  }
  if (inWord) words.push_back(word);
  if (endsQuoted != nullptr) *endsQuoted = quoted;
  return words;
}
