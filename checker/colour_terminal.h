// Whether the checker's standard output is a terminal that shows colour.
#ifndef AMBERSHORE_CHECKER_COLOUR_TERMINAL_H_
#define AMBERSHORE_CHECKER_COLOUR_TERMINAL_H_

// True when standard output is a terminal that takes the ANSI colour
// sequences. On Windows that is a console that accepts virtual terminal
// processing, which this call turns on.
bool standardOutputShowsColour();

#endif  // AMBERSHORE_CHECKER_COLOUR_TERMINAL_H_
