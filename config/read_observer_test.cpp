#include "config/read_observer.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/test_temp_file.h"

#include "config/readers.h"

namespace {

using Events = std::vector<std::string>;

std::string textOf(TextRange range) {
  return std::string(range.begin, range.end);
}

// Compares addresses, not characters, so a key copied elsewhere would fail even with equal text.
// The end may be the address of the NUL itself.
bool within(TextRange range, const char* text) {
  return range.begin >= text && range.begin <= range.end &&
         range.end <= text + std::strlen(text);
}

// Every event as one line of text:
//   N comment|empty|ignored        line N and its kind
//   N pair KEY|VALUE               ... a pair
//   N header NAME                  ... a header
// each followed by " cut" when the line was cut;
//   begin N / end N                the wanted section's header, its end
//   block N                        a block's first pair
//   done F-E name N type N con N group N: NAME|rejected
class Recorder {
 public:
  // The callbacks capture this, so a Recorder must stay where it was built: a copy's callbacks
  // would still write into the original's events.
  Recorder() {
    observer.line = [this](const LineEvent& e) { onLine(e); };
    observer.sectionBegun = [this](int32_t n) {
      events.push_back("begin " + std::to_string(n));
    };
    observer.sectionEnded = [this](int32_t n) {
      events.push_back("end " + std::to_string(n));
    };
    observer.blockBegun = [this](int32_t n) {
      events.push_back("block " + std::to_string(n));
    };
    observer.blockCompleted = [this](const BlockEvent& b) {
      events.push_back(
          "done " + std::to_string(b.firstLine) + "-" +
          std::to_string(b.endLine) + " name " + std::to_string(b.nameLine) +
          " type " + std::to_string(b.typeLine) + " con " +
          std::to_string(b.conLine) + " group " + std::to_string(b.groupLine) +
          ": " +
          (b.modification != nullptr ? b.modification->name() : "rejected"));
    };
  }

  ReadObserver observer;
  Events events;
  // Numbering starts from 1 in each file, so a recorder that has already received lines would fail
  // the sequence check on a second file.
  int32_t lastNumber = 0;

 private:
  void onLine(const LineEvent& e) {
    // Lines come one by one, numbered from 1, each at most 255 characters
    // and exactly 255 when cut.
    EXPECT_EQ(e.number, lastNumber + 1);
    lastNumber = e.number;
    const std::size_t length = std::strlen(e.text);
    EXPECT_LE(length, 255u) << e.number;
    if (e.cut) {
      EXPECT_EQ(length, 255u) << e.number;
    }
    // Indexed by the enum's value, so the names must keep the order of LineKind's declaration; a
    // kind added there without a name here would shift the labels or read past the array.
    static const char* const kKinds[] = {"comment", "header", "pair", "empty",
                                         "ignored"};
    std::string text =
        std::to_string(e.number) + " " + kKinds[static_cast<int>(e.kind)];
    if (e.kind == LineKind::kPair) {
      EXPECT_TRUE(within(e.key, e.text) && within(e.value, e.text)) << e.number;
      EXPECT_LE(e.key.end, e.value.begin) << e.number;
      text += " " + textOf(e.key) + "|" + textOf(e.value);
    } else {
      EXPECT_EQ(e.key.begin, nullptr) << e.number;
      EXPECT_EQ(e.value.begin, nullptr) << e.number;
    }
    // Tests the pointer and not the length, because a header may have an empty name: "[ ]" must
    // come with a non-null, empty range, and is recorded as "header " with a trailing blank.
    if (e.name.begin != nullptr) {
      EXPECT_EQ(e.kind, LineKind::kHeader) << e.number;
      EXPECT_TRUE(within(e.name, e.text)) << e.number;
      text += " " + textOf(e.name);
    } else {
      EXPECT_NE(e.kind, LineKind::kHeader) << e.number;
    }
    if (e.cut) text += " cut";
    events.push_back(text);
  }
};

struct Case {
  const char* what;
  std::string file;
  Events events;
};

// What a reader gives and writes, as texts.
using Given = std::vector<std::string>;

// Reads the file of |c| through read(path, observer) with a recorder, and
// checks the events; then reads it again without an observer, which must
// give and write the same.
template <typename Read>
void expectEventsAndNoChange(const Case& c, Read read) {
  TempFile file(c.file);
  Recorder recorder;
  const Given observed = read(file.path(), &recorder.observer);
  EXPECT_EQ(recorder.events, c.events) << c.what;
  // The observer changes nothing of what the reader gives and writes.
  EXPECT_EQ(observed, read(file.path(), nullptr)) << c.what;
}

TEST(ReadSectionObserver, LearnsOfEveryLineAndOfTheSection) {
  // With "A: " in front this makes 3 + 252 = 255 characters, the limit. The "and more" that
  // follows is dropped, so the value reported is the 252 letters in full and the line is marked as
  // cut.
  const std::string value252(252, 'v');
  // Before the wanted header a pair counts as ignored, and so does the single line of an empty
  // file; an empty line inside the section is "empty". A repeated key is still reported as a pair,
  // though the read passes AllowDuplicates::kNo: events tell what a line was taken for, not what
  // was kept.
  const Case cases[] = {
      {"the section, its end, and the lines around them",
       "// settings\n"
       "Mod Directory: before\n"
       "[ SETTINGS ]\n"
       "Mod Directory: C:\\\n"
       "mod directory: again\n"
       "\n"
       "   \t\n"
       "[Other]\n"
       "X: never read\n",
       {"1 comment", "2 ignored", "3 header SETTINGS", "begin 3",
        "4 pair Mod Directory|C:\\", "5 pair mod directory|again", "6 empty",
        "7 ignored", "8 header Other", "end 8"}},
      {"lines that are none of the three are ignored; a colon makes a pair",
       "[Settings]\n"
       "# a hash: a pair\n"
       "# no colon\n"
       "Name = X\n"
       "; Mod Directory: x\n"
       "// [Other]\n"
       "[a:b]\n"
       "[]\n"
       "[ ]\n",
       {"1 header Settings", "begin 1", "2 pair # a hash|a pair", "3 ignored",
        "4 ignored", "5 pair ; Mod Directory|x", "6 comment", "7 pair [a|b]",
        "8 ignored", "9 header ", "end 9"}},
      {"a cut line, then the reading goes on; CR LF line breaks",
       "[Settings]\r\n"
       "A: " +
           value252 +
           "and more\r\n"
           "B: b\r\n",
       {"1 header Settings", "begin 1", "2 pair A|" + value252 + " cut",
        "3 pair B|b", "4 empty"}},
      {"no section: every line, to the end",
       "[Other]\nA: 1\n",
       {"1 header Other", "2 ignored", "3 ignored"}},
      {"a byte-order mark hides the header",
       "\xEF\xBB\xBF[Settings]\nA: 1",
       {"1 ignored", "2 ignored"}},
      {"an empty file gives one line", "", {"1 ignored"}},
  };
  for (const Case& c : cases) {
    expectEventsAndNoChange(c, [](const char* path,
                                  const ReadObserver* observer) {
      OwnedList<KeyValue> pairs =
          readSection(path, "Settings", AllowDuplicates::kNo, observer);
      Given given;
      for (int32_t i = 0; i < pairs->count(); ++i)
        given.insert(given.end(), {pairs->at(i)->key(), pairs->at(i)->value()});
      return given;
    });
  }
}

TEST(ReadSectionObserver, WholeFileReportsNoSection) {
  TempFile file("A: 1\n[Settings]\nB: 2\n[Other]\nC: 3");
  Recorder recorder;
  // A null name asks for the whole file: headers are reported as lines, but they begin and end
  // nothing, and the pairs on both sides of them are collected.
  OwnedList<KeyValue> pairs = readSection(
      file.path(), nullptr, AllowDuplicates::kYes, &recorder.observer);
  EXPECT_EQ(pairs->count(), 3);
  EXPECT_EQ(recorder.events,
            Events({"1 pair A|1", "2 header Settings", "3 pair B|2",
                    "4 header Other", "5 pair C|3"}));
}

TEST(ReadModificationsObserver, LearnsOfEveryLineAndEveryBlock) {
  const Case cases[] = {
      {"blocks made, rejected and completed by the section's end",
       "Name: before the section\n"
       "[Modifications]\n"
       "\n"
       "Name: A\n"
       "Type: t\n"
       "// a comment does not end a block\n"
       "Group: A.ARC\n"
       "\n"
       "Only: other keys\n"
       "\n"
       "Name: B\n"
       "NAME: a repeat\n"
       "Con: B.SCR\n"
       "[Next]\n"
       "Name: never read\n",
       {"1 ignored",
        "2 header Modifications",
        "begin 2",
        "3 empty",
        "4 pair Name|A",
        "block 4",
        "5 pair Type|t",
        "6 comment",
        "7 pair Group|A.ARC",
        "8 empty",
        "done 4-8 name 4 type 5 con 0 group 7: A",
        "9 pair Only|other keys",
        "block 9",
        "10 empty",
        "done 9-10 name 0 type 0 con 0 group 0: rejected",
        "11 pair Name|B",
        "block 11",
        "12 pair NAME|a repeat",
        "13 pair Con|B.SCR",
        "14 header Next",
        "done 11-14 name 11 type 0 con 13 group 0: rejected",
        "end 14"}},
      {"a line of blanks does not end a block; the end of the file does",
       "[modifications]\n"
       "Group: G\n"
       "  \n"
       "Type: t\n"
       "Name: Last\n"
       "Con: C",
       {"1 header modifications", "begin 1", "2 pair Group|G", "block 2",
        "3 ignored", "4 pair Type|t", "5 pair Name|Last", "6 pair Con|C",
        "done 2-6 name 5 type 4 con 6 group 2: Last"}},
      {"the empty line after the final line break completes the block",
       "[Modifications]\nName: N\nType: t\nGroup: g\n",
       {"1 header Modifications", "begin 1", "2 pair Name|N", "block 2",
        "3 pair Type|t", "4 pair Group|g", "5 empty",
        "done 2-5 name 2 type 3 con 0 group 4: N"}},
      {"the second header of the name ends the section",
       "[Modifications]\n[Modifications]\nName: x\n",
       {"1 header Modifications", "begin 1", "2 header Modifications",
        "end 2"}},
      {"no section: no block",
       "Name: x\n\n",
       {"1 ignored", "2 ignored", "3 ignored"}},
  };
  for (const Case& c : cases) {
    expectEventsAndNoChange(c, [](const char* path,
                                  const ReadObserver* observer) {
      // A fresh stream for each read. Its text goes first in the result, so that the messages
      // written are compared between the two reads as well as the modifications.
      std::ostringstream out;
      OwnedList<Modification> mods =
          readModifications(path, "Modifications", out, observer);
      Given given = {out.str()};
      for (int32_t i = 0; i < mods->count(); ++i)
        given.insert(given.end(), {mods->at(i)->name(), mods->at(i)->group()});
      return given;
    });
  }
}

TEST(ReadModificationsObserver, ABlockEventLendsTheModificationMade) {
  TempFile file("[Modifications]\nName: N\nType: t\nCon: c\nGroup: g\n");
  std::vector<const Modification*> made;
  ReadObserver observer;
  observer.blockCompleted = [&made](const BlockEvent& b) {
    // Keeps the bare pointer, which is compared after the reader has returned: the event must lend
    // the same object that ends up in the list, not a temporary or a copy.
    made.push_back(b.modification);
  };
  std::ostringstream out;
  OwnedList<Modification> mods =
      readModifications(file.path(), "Modifications", out, &observer);
  ASSERT_EQ(mods->count(), 1);
  EXPECT_EQ(made, std::vector<const Modification*>({mods->at(0)}));
}

TEST(ReadObserver, NoFileNoEventAndEmptyMembersAreSkipped) {
  Recorder recorder;
  const std::string missing = ::testing::TempDir() + "no such folder/a.ini";
  std::ostringstream out;
  readSection(missing.c_str(), "Settings", AllowDuplicates::kNo,
              &recorder.observer);
  readModifications(missing.c_str(), "Modifications", out, &recorder.observer);
  readSection(nullptr, "Settings", AllowDuplicates::kNo, &recorder.observer);
  EXPECT_EQ(recorder.events, Events());
  // An observer of nothing is as good as none.
  TempFile file("[Modifications]\nName: N\nType: t\nGroup: g\n\nX: y\n");
  // All five members are empty. notify tests the member before the call, because calling an empty
  // std::function throws std::bad_function_call.
  ReadObserver nothing;
  EXPECT_EQ(
      readModifications(file.path(), "Modifications", out, &nothing)->count(),
      1);
  // The single message comes from the block "X: y", which the empty line after the final line
  // break completes. Block N is accepted, and the missing file wrote nothing to the same stream.
  EXPECT_EQ(out.str(), "ERROR: Invalid mod detected.\n");
}

// Reading the whole file, the readers classify every line: a comment
// first, then a pair (before a header), then a header, else empty or
// ignored.
TEST(ReadSectionObserver, TellsWhatTheReaderTookEachLineFor) {
  // Some of these are easy to confuse: a single blank is ignored, as an empty line has no
  // characters at all, and "a:" and " a:" differ in kind though just a leading blank sets them
  // apart.
  struct LineCase {
    const char* text;
    LineKind kind;
  } cases[] = {
      {"", LineKind::kEmpty},        {" ", LineKind::kIgnored},
      {"//", LineKind::kComment},    {"  // [Settings]", LineKind::kComment},
      {"//a:b", LineKind::kComment}, {"[Settings]", LineKind::kHeader},
      {"[]", LineKind::kIgnored},    {"[a:b]", LineKind::kPair},
      {"a:", LineKind::kIgnored},    {" a:", LineKind::kPair},
      {"text", LineKind::kIgnored},
  };
  // Each text gets a line break, so the reader gives one more, empty, line after the last; that
  // accounts for the + 1 in the size check.
  std::string content;
  for (const LineCase& c : cases) content += std::string(c.text) + "\n";
  TempFile file(content);
  std::vector<LineEvent> events;
  std::vector<std::string> texts;
  ReadObserver observer;
  // LineEvent holds a bare pointer to the line's text, so the characters are copied during the
  // call. Afterwards the loop reads just kind, number and cut from the stored events.
  observer.line = [&](const LineEvent& e) {
    events.push_back(e);
    texts.emplace_back(e.text);
  };
  readSection(file.path(), nullptr, AllowDuplicates::kYes, &observer);
  ASSERT_EQ(events.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(events[i].kind, cases[i].kind) << "[" << cases[i].text << "]";
    EXPECT_EQ(events[i].number, static_cast<int32_t>(i + 1));
    EXPECT_EQ(texts[i], cases[i].text);
    EXPECT_FALSE(events[i].cut);
  }
}

}  // namespace
