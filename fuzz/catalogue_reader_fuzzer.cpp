// readModifications on arbitrary file bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "config/read_observer.h"
#include "config/readers.h"
#include "fuzz/fuzz_support.h"

namespace {

// Made on the first call and then shared by all inputs, so the path stays the same for the whole
// run.
const fuzz::ScratchFile& scratch() {
  static const fuzz::ScratchFile file;
  return file;
}

// The length bound is strict because a text shares its line with at least its key and the colon. A
// modification without a con must give an empty text here, not null.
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
    // What follows the message is either nothing or the name part with the name and a closing
    // quote. The name part itself ends in a quote, so the size must exceed it: otherwise that
    // opening quote would pass as the closing one, and the length computed for the name would wrap
    // below zero.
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

// libFuzzer calls this once before the first input. The three calls share one stream, so a single
// look at it at the end shows that none of them wrote anything.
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
  // Creates the file now, so that a folder where it cannot be made stops the run before any input
  // is tried.
  scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Built with the size, so NUL bytes inside the input reach the reference model as they reach the
  // file.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  scratch().write(data, size);

  // The cast gives the list one element type, const char*. By the reference rules a null name
  // matches no header, while the empty name matches a line such as "[ ]"; "[]" is below the three
  // characters a header line needs.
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
    // Compared before the loop, which uses the catalogue's index on the model's list and would run
    // past its end if the model had fewer.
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
      const fuzz::RefModification& want =
          wanted.modifications[static_cast<std::size_t>(i)];
      FUZZ_CHECK(mod->name() == want.name && mod->type() == want.type &&
                     mod->con() == want.con && mod->group() == want.group,
                 "a modification differs from the rule");
    }

    // With an observer the reader writes and gives the same; each block
    // begun is completed, its lines lie in order between its first and its
    // end, and the blocks made lend the catalogue's own records.
    int32_t lastLine = 0;
    // Zero means that no block is open; it cannot be mistaken for a line, since the check on line
    // events makes numbering start at 1.
    int32_t openBlock = 0;
    std::vector<const Modification*> made;
    ReadObserver observer;
    observer.line = [&](const LineEvent& event) {
      FUZZ_CHECK(event.number == lastLine + 1, "a line is told out of order");
      lastLine = event.number;
    };
    observer.blockBegun = [&](int32_t line) {
      // Equality with the last line told means that the event for a line comes before the
      // beginning of a block on it.
      FUZZ_CHECK(openBlock == 0 && line == lastLine, "a wrong block beginning");
      openBlock = line;
    };
    observer.blockCompleted = [&](const BlockEvent& block) {
      // The end must be the latest line told, so a block has to be completed before the event of
      // the line after it.
      FUZZ_CHECK(openBlock > 0 && block.firstLine == openBlock &&
                     block.endLine >= block.firstLine &&
                     block.endLine == lastLine,
                 "a block is completed that was not begun");
      // A key line of 0 stands for a key that the block does not have.
      for (int32_t line :
           {block.nameLine, block.typeLine, block.conLine, block.groupLine})
        FUZZ_CHECK(line == 0 || (line >= block.firstLine && line <= lastLine),
                   "a block's key line lies outside the block");
      // The con line is left out of the condition because a block without that key still makes a
      // modification.
      FUZZ_CHECK(
          (block.modification != nullptr) ==
              (block.nameLine > 0 && block.typeLine > 0 && block.groupLine > 0),
          "a block is made or rejected against its keys");
      // Only the pointer is kept, to be compared once the call has returned the list that owns the
      // records.
      if (block.modification != nullptr) made.push_back(block.modification);
      openBlock = 0;
    };
    std::ostringstream observedOut;
    OwnedList<Modification> observed =
        readModifications(scratch().path(), name, observedOut, &observer);
    FUZZ_CHECK(observedOut.str() == out.str(),
               "an observer changes the output");
    // This catches a last block that is ended by the end of the file instead of an empty line or a
    // header.
    FUZZ_CHECK(openBlock == 0, "a block begun is never completed");
    FUZZ_CHECK(made.size() == static_cast<std::size_t>(observed->count()),
               "the blocks made are not the catalogue");
    // Addresses are compared, not texts, so an equal copy handed to the observer would fail.
    for (int32_t i = 0; i < observed->count(); ++i) {
      FUZZ_CHECK(made[static_cast<std::size_t>(i)] == observed->at(i),
                 "a block lends another record than the catalogue's");
      FUZZ_CHECK(
          std::strcmp(observed->at(i)->name(), catalogue->at(i)->name()) == 0 &&
              std::strcmp(observed->at(i)->group(),
                          catalogue->at(i)->group()) == 0,
          "an observer changes a modification");
    }
  }
  return 0;
}
