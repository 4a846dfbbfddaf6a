#include "checker/path_lookup.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/text_utils.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr bool kNamesHeedCase = false;
#else
constexpr bool kNamesHeedCase = true;
#endif

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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

// The entry of |folder| whose name equals |name| without regard to case;
// empty when there is none or the folder cannot be read.
std::string entryInOtherCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return std::string();
  for (const fs::directory_entry& entry : entries) {
    const std::string entryName = entry.path().filename().string();
    if (compareNoCase(entryName.c_str(), name.c_str()) == 0) return entryName;
  }
  return std::string();
}

PathState stateOf(const fs::path& path) {
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return PathState::kMissing;
  return fs::is_directory(status) ? PathState::kFolder : PathState::kFound;
}

}  // namespace

bool checkableHere(const std::string& path) {
  if (!kNamesHeedCase) return true;
  if (path.find('\\') != std::string::npos) return false;
  return !(path.size() >= 2 && isLetter(path[0]) && path[1] == ':');
}

PathLookup lookUpPath(const std::string& folder, const std::string& path) {
  if (!checkableHere(path)) return {PathState::kUncheckable, std::string()};
  const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
  const fs::path asWritten =
      fs::path(path).is_absolute() ? fs::path(path) : base / path;
  PathState state = stateOf(asWritten);
  if (state != PathState::kMissing || !kNamesHeedCase)
    return {state, std::string()};

  // Walk the names, taking each as written where it is there and in other
  // letter case where only that is.
  const std::vector<std::string> names = splitNames(path);
  fs::path walked = fs::path(path).is_absolute() ? fs::path("/") : base;
  std::string found;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string name = names[i];
    if (i > 0) found += '/';
    if (!name.empty() && name != "." && name != "..") {
      std::error_code error;
      if (!fs::exists(walked / name, error)) {
        name = entryInOtherCase(walked, name);
        if (name.empty()) return {PathState::kMissing, std::string()};
      }
      walked /= name;
    }
    found += name;
  }
  state = stateOf(walked);
  if (state == PathState::kMissing) return {state, std::string()};
  if (state == PathState::kFolder) return {state, std::string()};
  return {PathState::kOtherCase, found};
}
