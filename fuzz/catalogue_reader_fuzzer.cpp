// readModifications on arbitrary file bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "config/catalogue_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

const fuzz::ScratchFile& scratch() {
  static const fuzz::ScratchFile file;
  return file;
}

void checkText(const char* text) {
  FUZZ_CHECK(text != nullptr, "a modification has a null text");
  FUZZ_CHECK(fuzz::isTrimmed(text), "a modification's text is not trimmed");
  FUZZ_CHECK(std::strlen(text) < fuzz::kMaxLine,
             "a modification's text is longer than a line");
  FUZZ_CHECK(std::strchr(text, '\n') == nullptr,
             "a modification's text holds a line break");
}

// The output is made only of whole error lines, each the message alone or
// the message and the name part.
void checkOutput(const std::string& output) {
  static const std::string kMessage = "ERROR: Invalid mod detected.";
  static const std::string kNamePart = " Name of mod: \"";
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    FUZZ_CHECK(end != std::string::npos, "the output ends inside a line");
    std::string line = output.substr(start, end - start);
    FUZZ_CHECK(line.compare(0, kMessage.size(), kMessage) == 0,
               "an output line is not the error line");
    std::string rest = line.substr(kMessage.size());
    if (!rest.empty()) {
      FUZZ_CHECK(rest.compare(0, kNamePart.size(), kNamePart) == 0 &&
                     rest.size() > kNamePart.size() && rest.back() == '"',
                 "an error line has something else than the name part");
      std::string name =
          rest.substr(kNamePart.size(), rest.size() - kNamePart.size() - 1);
      FUZZ_CHECK(fuzz::isTrimmed(name.c_str()),
                 "a reported name is not trimmed");
    }
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::ostringstream out;
  FUZZ_CHECK(readModifications(nullptr, "Modifications", out)->count() == 0,
             "a null path gives modifications");
  FUZZ_CHECK(readModifications("", "Modifications", out)->count() == 0,
             "an empty path gives modifications");
  FUZZ_CHECK(readModifications("/nonexistent/ambershore/Ambershore.ini",
                               "Modifications", out)
                     ->count() == 0,
             "a missing file gives modifications");
  FUZZ_CHECK(out.str().empty(), "a missing file is reported");
  scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  scratch().write(data, size);

  for (const char* name :
       {static_cast<const char*>(nullptr), "", "Modifications", "Settings"}) {
    std::ostringstream out;
    OwnedList<Modification> catalogue =
        readModifications(scratch().path(), name, out);
    FUZZ_CHECK(catalogue != nullptr, "the catalogue is null");
    checkOutput(out.str());

    fuzz::RefCatalogue wanted = fuzz::refReadModifications(bytes, name);
    FUZZ_CHECK(out.str() == wanted.output,
               "the error lines differ from the rule");
    FUZZ_CHECK(static_cast<std::size_t>(catalogue->count()) ==
                   wanted.modifications.size(),
               "the number of modifications differs from the rule");
    for (int32_t i = 0; i < catalogue->count(); ++i) {
      const Modification* mod = catalogue->at(i);
      FUZZ_CHECK(mod != nullptr, "the catalogue holds a null modification");
      checkText(mod->name());
      checkText(mod->type());
      checkText(mod->con());
      checkText(mod->group());
      const fuzz::RefModification& want = wanted.modifications[i];
      FUZZ_CHECK(mod->name() == want.name && mod->type() == want.type &&
                     mod->con() == want.con && mod->group() == want.group,
                 "a modification differs from the rule");
    }
  }
  return 0;
}
