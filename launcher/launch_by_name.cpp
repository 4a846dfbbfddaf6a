#include "launcher/launch_by_name.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "foundation/game_folder.h"
#include "foundation/nearest_name.h"
#include "foundation/text_utils.h"
#include "platform/player_text.h"

namespace {

// More names than this would be a list, which --list gives.
constexpr std::size_t kSuggestions = 3;

// The first Name of the block under way, kept until the block is done.
struct BlockName {
  std::string name;
  bool given = false;
};

// "a", "a" or "b", "a", "b" or "c".
std::string quotedAlternatives(const std::vector<const char*>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += std::string("\"") + names[i] + "\"";
  }
  return text;
}

}  // namespace

ReadObserver rejectedNamesObserver(std::vector<std::string>* names) {
  // Shared by the two members, which outlive this call.
  auto pending = std::make_shared<BlockName>();
  ReadObserver observer;
  observer.line = [pending](const LineEvent& line) {
    // The first Name counts, as it does for the reader.
    if (line.kind != LineKind::kPair || pending->given ||
        !sameKey(line.key, rangeOf(kNameKey)))
      return;
    pending->name.assign(line.value.begin, line.value.end);
    pending->given = true;
  };
  observer.blockCompleted = [pending, names](const BlockEvent& block) {
    if (block.modification == nullptr && block.nameLine != 0)
      names->push_back(pending->name);
    pending->given = false;
  };
  return observer;
}

const Modification* findByName(const ModificationList& catalogue,
                               const std::string& name) {
  for (int32_t i = 0; i < catalogue.count(); ++i) {
    const Modification* mod = catalogue.at(i);
    if (sameNameIgnoringCase(mod->name(), name)) return mod;
  }
  return nullptr;
}

std::string nameNotFoundLine(const std::string& name,
                             const ModificationList& catalogue,
                             const std::vector<std::string>& rejected) {
  for (const std::string& block : rejected)
    if (sameNameIgnoringCase(block.c_str(), name))
      return "ambershore: \"" + block +
             "\" is a block that the catalogue rejects (see the ERROR line "
             "above); ambershore-check says why";
  // Shown beside the catalogue's names, in their encoding.
  const std::string typed = argumentAsText(name);
  std::string line = "ambershore: no modification is named \"" + typed + "\"";
  if (catalogue.count() == 0) return line;
  std::vector<const char*> names;
  names.reserve(static_cast<std::size_t>(catalogue.count()));
  for (int32_t i = 0; i < catalogue.count(); ++i)
    names.push_back(catalogue.at(i)->name());
  // Names that differ in letter case alone are one name to --launch, which
  // takes the first: each is offered once.
  std::vector<const char*> offered;
  for (const char* near :
       nearestNames(typed, names, std::numeric_limits<std::size_t>::max())) {
    bool again = false;
    for (const char* earlier : offered)
      again = again || compareNoCase(earlier, near) == 0;
    if (!again) offered.push_back(near);
    if (offered.size() == kSuggestions) break;
  }
  line += offered.empty()
              ? "; "
              : "; did you mean " + quotedAlternatives(offered) + "? ";
  return line + "ambershore --list shows every name";
}
