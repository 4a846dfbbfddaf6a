// The names that a game folder and its Ambershore.ini are made of, and the
// exit status that both programs give alike. The launch, the readers and
// the checker take them from here, so that each is written in one place.
#ifndef AMBERSHORE_FOUNDATION_GAME_FOLDER_H_
#define AMBERSHORE_FOUNDATION_GAME_FOLDER_H_

// The configuration file, in the current directory.
inline constexpr char kConfigFileName[] = "Ambershore.ini";

// Its two sections, and the one key of the first.
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kModificationsSection[] = "Modifications";
inline constexpr char kModDirectoryKey[] = "Mod Directory";

// The keys of a catalogue block; Con is the only one that may be missing.
inline constexpr char kNameKey[] = "Name";
inline constexpr char kTypeKey[] = "Type";
inline constexpr char kConKey[] = "Con";
inline constexpr char kGroupKey[] = "Group";

// The two programs beside the launcher, named without a folder.
inline constexpr char kGameProgram[] = "TALVOR.EXE";
inline constexpr char kArchiveTool[] = "QUILLBOX.EXE";

// The game's own demo files, the names they bear while a modification is
// played, and the pattern of the demo files that the launch deletes after
// the game. kGameDemoFiles[n] is kept aside as kAsideDemoFiles[n].
inline constexpr int kGameDemoCount = 3;
inline constexpr const char* kGameDemoFiles[kGameDemoCount] = {
    "DEMO1.DMO", "DEMO2.DMO", "DEMO3.DMO"};
inline constexpr const char* kAsideDemoFiles[kGameDemoCount] = {
    "DEMO1.TEMP_DMO", "DEMO2.TEMP_DMO", "DEMO3.TEMP_DMO"};
inline constexpr char kDemoPattern[] = "*.dmo";

// The exit status of both programs for a command line that they refuse
// (and of the launcher for a name that the catalogue does not hold).
inline constexpr int kStatusUsage = 2;

#endif  // AMBERSHORE_FOUNDATION_GAME_FOLDER_H_
