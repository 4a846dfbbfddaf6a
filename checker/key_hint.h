// The end of a finding about a key that nothing reads.
#ifndef AMBERSHORE_CHECKER_KEY_HINT_H_
#define AMBERSHORE_CHECKER_KEY_HINT_H_

#include <string>
#include <vector>

// The nearest of |known| to |key| as a question, or what else the author
// probably meant.
std::string unknownKeyHint(const std::string& key,
                           const std::vector<const char*>& known);

#endif  // AMBERSHORE_CHECKER_KEY_HINT_H_
