/*
 * Lists a folder's files that match kDemoPattern and are not among kGameDemoFiles. It only reads
 * the folder and deletes nothing.
 */
#include "checker/stray_demo_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/game_folder.h"
#include "foundation/text_utils.h"
#include "platform/command_words.h"

namespace fs = std::filesystem;

std::vector<std::string> strayDemoFiles(const std::string& folder) {
  std::vector<std::string> stray;
  std::error_code error;
  fs::directory_iterator entries(
      folder.empty() ? fs::path(".") : fs::path(folder), error);
  if (error) return stray;
  for (const fs::directory_entry& entry : entries) {
    std::error_code kindError;
    // If the kind cannot be found out, this is false and the entry is treated as a file.
    if (entry.is_directory(kindError)) continue;
    const std::string name = entry.path().filename().string();
    if (!matchesWildcard(kDemoPattern, name.c_str())) continue;
    bool gameDemo = false;
    for (const char* demo : kGameDemoFiles)
      gameDemo = gameDemo || compareNoCase(name.c_str(), demo) == 0;
    if (!gameDemo) stray.push_back(name);
  }
  // A directory is iterated in no specified order, so sorting keeps the result the same from run
  // to run.
  std::sort(stray.begin(), stray.end());
  return stray;
}
