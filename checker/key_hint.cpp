/*
 * Takes the first ending that fits, so a near known name wins over the comment hint.
 */
#include "checker/checks.h"

#include "foundation/nearest_name.h"

std::string unknownKeyHint(const std::string& key,
                           const std::vector<const char*>& known) {
  if (const char* nearest = nearestName(key, known))
    return std::string("; did you mean '") + nearest + "'?";
  // A key such as '#Group' gets here only when no known name is near.
  if (!key.empty() && (key[0] == '#' || key[0] == ';'))
    return "; only '//' at the start of a line makes a comment";
  return "; it is ignored";
}
