#include "checker/path_lookup.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/text_utils.h"
#include "platform/player_text.h"

namespace fs = std::filesystem;

namespace {

// Whether this system's own file names heed letter case.
constexpr bool kHostNamesHeedCase = kHostSystem == TargetSystem::kPosix;

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool hasDrive(const std::string& path) {
  return path.size() >= 2 && isLetter(path[0]) && path[1] == ':';
}

// The path's names, split at '/'; a leading '/' gives an empty first name.
std::vector<std::string> splitNames(const std::string& path) {
  std::vector<std::string> names;
  std::string::size_type start = 0;
  for (;;) {
    std::string::size_type slash = path.find('/', start);
    names.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return names;
}

// The entry of |folder| whose name equals |name| without regard to case,
// the one spelt exactly first; empty when there is none or the folder
// cannot be read.
std::string entryInAnyCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return std::string();
  std::string other;
  for (const fs::directory_entry& entry : entries) {
    const std::string entryName = entry.path().filename().string();
    if (entryName == name) return entryName;
    if (other.empty() && compareNoCase(entryName.c_str(), name.c_str()) == 0)
      other = entryName;
  }
  return other;
}

PathState stateOf(const fs::path& path) {
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return PathState::kMissing;
  return fs::is_directory(status) ? PathState::kFolder : PathState::kFound;
}

// The path walked one name at a time, each taken as the folder spells it:
// |found| is |path| with those names, |otherCase| whether one differed.
// False when a name is not there in any case.
bool walkInAnyCase(const fs::path& base, const std::string& path,
                   fs::path* walked, std::string* found, bool* otherCase) {
  const std::vector<std::string> names = splitNames(path);
  *walked = fs::path(path).is_absolute() ? fs::path("/") : base;
  found->clear();
  *otherCase = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string name = names[i];
    if (i > 0) *found += '/';
    if (!name.empty() && name != "." && name != "..") {
      const std::string there = entryInAnyCase(*walked, name);
      if (there.empty()) return false;
      *otherCase = *otherCase || there != name;
      name = there;
      *walked /= name;
    }
    *found += name;
  }
  return true;
}

}  // namespace

bool checkableHere(const std::string& path, TargetSystem system) {
  const bool backslash = path.find('\\') != std::string::npos;
  if (kHostSystem == TargetSystem::kWindows)
    return system == TargetSystem::kWindows || !(backslash || hasDrive(path));
  // Here every name of a POSIX launch is a name as it stands, backslashes
  // and colons too; a Windows path's backslashes can be taken as
  // separators, but its drive is nowhere.
  return system == TargetSystem::kPosix || !hasDrive(path);
}

PathLookup lookUpPath(const std::string& folder, const std::string& path,
                      TargetSystem system) {
  if (!checkableHere(path, system)) return {PathState::kUncheckable, {}};
  std::string name = path;
  if (system == TargetSystem::kWindows && kHostNamesHeedCase)
    for (char& c : name)
      if (c == '\\') c = '/';
  const bool heedCase = system == TargetSystem::kPosix;
  const fs::path base = folder.empty() ? fs::path(".") : pathOfText(folder);
  const fs::path written = pathOfText(name);
  const fs::path asWritten = written.is_absolute() ? written : base / written;
  const PathState state = stateOf(asWritten);
  // Found as written where names heed case, or where the launch does not
  // mind it: that is the file. Missing where names do not heed case: in no
  // case is it there.
  if (kHostNamesHeedCase ? state != PathState::kMissing
                         : state == PathState::kMissing || !heedCase)
    return {state, {}};

  fs::path walked;
  std::string found;
  bool otherCase = false;
  if (!walkInAnyCase(base, name, &walked, &found, &otherCase))
    return {PathState::kMissing, {}};
  const PathState there = stateOf(walked);
  if (there != PathState::kFound || !heedCase || !otherCase) return {there, {}};
  return {PathState::kOtherCase, found};
}
