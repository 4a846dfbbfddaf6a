// What the checker's standard output shows: colour, and letters beyond
// ASCII.
#ifndef AMBERSHORE_CHECKER_COLOUR_TERMINAL_H_
#define AMBERSHORE_CHECKER_COLOUR_TERMINAL_H_

// True when standard output is a terminal that takes the ANSI colour
// sequences. On Windows that is a console that accepts virtual terminal
// processing, which this call turns on.
bool standardOutputShowsColour();

// True when the UTF-8 bytes of a text reach the reader of standard output
// as its letters: a file or a pipe takes the bytes as they are, a terminal
// shows them where its locale's character set is UTF-8 (the environment's
// LC_ALL, LC_CTYPE, LANG, which the program's own locale never takes). On
// Windows always: a console gets the letters through WriteConsoleW.
bool standardOutputCarriesUtf8();

// True on Windows when standard output is a console, which shows the
// letters of the texts' code page whatever it is; false on POSIX.
bool standardOutputIsConsole();

#endif  // AMBERSHORE_CHECKER_COLOUR_TERMINAL_H_
