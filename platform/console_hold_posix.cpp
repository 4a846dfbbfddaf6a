/*
 * On POSIX, ends the hold at once, whether the run failed or not.
 */
#include "platform/console_hold.h"

void holdConsoleOnError(bool) {}
