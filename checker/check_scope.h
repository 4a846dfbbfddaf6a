// What a check looks at: the system whose launch it predicts, and whether
// it looks at the game's folder at all.
#ifndef AMBERSHORE_CHECKER_CHECK_SCOPE_H_
#define AMBERSHORE_CHECKER_CHECK_SCOPE_H_

// The system whose launch takes the catalogue's values: on Windows the
// programs' C runtime splits the words, and names match in either letter
// case; on a POSIX system none of that.
enum class TargetSystem { kWindows, kPosix };

#ifdef _WIN32
inline constexpr TargetSystem kHostSystem = TargetSystem::kWindows;
#else
inline constexpr TargetSystem kHostSystem = TargetSystem::kPosix;
#endif

struct CheckScope {
  TargetSystem system = kHostSystem;
  // false: the file alone, with no archive, con file, program or demo file
  // looked up, as for a catalogue kept apart from the game.
  bool lookInFolder = true;
};

#endif  // AMBERSHORE_CHECKER_CHECK_SCOPE_H_
