// How a Windows program's C runtime splits its command line into words,
// so that a path can be looked up as the program will see it.
#ifndef AMBERSHORE_CHECKER_C_RUNTIME_WORDS_H_
#define AMBERSHORE_CHECKER_C_RUNTIME_WORDS_H_

#include <string>
#include <vector>

// The words of |text| by the C runtime's rules: blanks (space, tab) outside
// double quotes part words; a '"' opens or closes a quoted run and is
// dropped, and "" inside one is a '"'; 2n backslashes before a '"' give n
// backslashes and the quote its meaning, 2n+1 give n and a literal '"';
// other backslashes stand for themselves. It reads characters of the
// texts' encoding, not bytes, as the program's C runtime reads its wide
// command line (or its ANSI one, lead byte by lead byte): the second byte
// of a double-byte letter is never a backslash. |endsQuoted|, if given, tells
// whether a quoted run is still open at the end, so that in a longer command
// line the word would go on.
std::vector<std::string> cRuntimeWords(const std::string& text,
                                       bool* endsQuoted = nullptr);

#endif  // AMBERSHORE_CHECKER_C_RUNTIME_WORDS_H_
