// Golden cases: each NAME.ini in the test data folder stands beside
// NAME.expected, which lists calls of the readers on that file and what each
// must give. The folder is read when the test runs.
//
// NAME.expected, one statement a line; lines starting with '#' and empty
// lines are skipped:
//   readSection "NAME" [allowDuplicates]    a call; null for the name: null
//   readModifications "NAME"                a call
//   pair KEY|VALUE              the next pair of the section, in order
//   findValue KEY|VALUE         findValue(KEY) on the section gives VALUE
//   findValue KEY               ... gives null
//   mod NAME|TYPE|CON|GROUP     the next modification, in order
//   out TEXT                    the next line written by readModifications
// A call expects exactly the pairs, modifications and lines listed under
// it, and nothing else, both without an observer and with one.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/read_observer.h"
#include "config/readers.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTestData = AMBERSHORE_CONFIG_TESTDATA;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// One reader call and what it must give.
struct Call {
  int line = 0;
  bool catalogue = false;
  bool nullName = false;
  std::string name;
  bool allowDuplicates = false;
  std::vector<std::string> records;  // fields joined by '|'
  struct Lookup {
    std::string key;
    bool found;
    std::string value;
  };
  std::vector<Lookup> lookups;
  std::string output;
};

// Parses NAME.expected; a malformed line is a test failure.
std::vector<Call> parseExpected(const fs::path& path) {
  std::vector<Call> calls;
  std::vector<std::string> lines = splitLines(readBytes(path));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = static_cast<int>(i + 1);
    auto fail = [&](const char* why) {
      ADD_FAILURE() << path.filename().string() << ":" << number << ": " << why
                    << ": " << line;
    };
    if (line.empty() || line[0] == '#') continue;
    bool section = startsWith(line, "readSection ");
    bool catalogue = startsWith(line, "readModifications ");
    if (section || catalogue) {
      Call call;
      call.line = number;
      call.catalogue = catalogue;
      std::string rest = line.substr(line.find(' ') + 1);
      std::size_t open = rest.find('"');
      std::size_t close = rest.rfind('"');
      std::string flags;
      if (startsWith(rest, "null")) {
        call.nullName = true;
        flags = rest.substr(4);
      } else if (open == 0 && close != std::string::npos && close > open) {
        call.name = rest.substr(1, close - 1);
        flags = rest.substr(close + 1);
      } else {
        fail("expected a quoted name or null");
        continue;
      }
      if (flags == " allowDuplicates" && section) {
        call.allowDuplicates = true;
      } else if (!flags.empty()) {
        fail("unknown flags");
        continue;
      }
      calls.push_back(call);
      continue;
    }
    if (calls.empty()) {
      fail("expectation before any call");
      continue;
    }
    Call& call = calls.back();
    std::size_t space = line.find(' ');
    std::string word = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::size_t fields =
        static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '|')) + 1;
    if (word == "pair" && !call.catalogue && fields == 2) {
      call.records.push_back(rest);
    } else if (word == "findValue" && !call.catalogue && fields <= 2) {
      std::size_t bar = rest.find('|');
      if (bar == std::string::npos)
        call.lookups.push_back({rest, false, ""});
      else
        call.lookups.push_back(
            {rest.substr(0, bar), true, rest.substr(bar + 1)});
    } else if (word == "mod" && call.catalogue && fields == 4) {
      call.records.push_back(rest);
    } else if (word == "out" && call.catalogue) {
      call.output += rest + "\n";
    } else {
      fail("not an expectation of this call");
    }
  }
  if (calls.empty()) ADD_FAILURE() << path << ": no call";
  return calls;
}

// Records where the stream was flushed, as offsets into the output.
class FlushRecorder : public std::stringbuf {
 public:
  std::vector<std::size_t> flushedAt;

 protected:
  int sync() override {
    flushedAt.push_back(str().size());
    return std::stringbuf::sync();
  }
};

void checkSection(const fs::path& ini, const Call& call,
                  const ReadObserver* observer) {
  // The section reader writes nothing.
  std::stringbuf console;
  std::streambuf* saved = std::cout.rdbuf(&console);
  OwnedList<KeyValue> pairs = readSection(
      ini.string().c_str(), call.nullName ? nullptr : call.name.c_str(),
      call.allowDuplicates ? AllowDuplicates::kYes : AllowDuplicates::kNo,
      observer);
  std::cout.rdbuf(saved);
  EXPECT_EQ(console.str(), "");
  ASSERT_NE(pairs, nullptr);
  std::vector<std::string> got;
  for (int32_t i = 0; i < pairs->count(); ++i)
    got.push_back(std::string(pairs->at(i)->key()) + "|" +
                  pairs->at(i)->value());
  EXPECT_EQ(got, call.records);
  for (const Call::Lookup& lookup : call.lookups) {
    const char* value = findValue(lookup.key.c_str(), pairs.get());
    if (!lookup.found) {
      EXPECT_EQ(value, nullptr) << "findValue " << lookup.key;
    } else {
      ASSERT_NE(value, nullptr) << "findValue " << lookup.key;
      EXPECT_EQ(std::string(value), lookup.value) << "findValue " << lookup.key;
    }
  }
}

void checkCatalogue(const fs::path& ini, const Call& call,
                    const ReadObserver* observer) {
  FlushRecorder buffer;
  std::ostream out(&buffer);
  OwnedList<Modification> mods = readModifications(
      ini.string().c_str(), call.nullName ? nullptr : call.name.c_str(), out,
      observer);
  ASSERT_NE(mods, nullptr);
  std::vector<std::string> got;
  for (int32_t i = 0; i < mods->count(); ++i) {
    const Modification* mod = mods->at(i);
    got.push_back(std::string(mod->name()) + "|" + mod->type() + "|" +
                  mod->con() + "|" + mod->group());
  }
  EXPECT_EQ(got, call.records);
  const std::string output = buffer.str();
  EXPECT_EQ(output, call.output);
  // Each error line is flushed by its own end of line.
  std::vector<std::size_t> lineEnds;
  for (std::size_t i = 0; i < output.size(); ++i)
    if (output[i] == '\n') lineEnds.push_back(i + 1);
  EXPECT_EQ(buffer.flushedAt, lineEnds);
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kTestData))
    if (entry.path().extension() == ".ini")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, GivesWhatItsExpectedFileSays) {
  const fs::path ini = kTestData / (GetParam() + ".ini");
  const fs::path expected = kTestData / (GetParam() + ".expected");
  ASSERT_TRUE(fs::exists(expected)) << expected;
  // An observer of everything, which must change nothing.
  int32_t lines = 0;
  int32_t blocks = 0;
  ReadObserver observer;
  observer.line = [&lines](const LineEvent& e) {
    EXPECT_EQ(e.number, ++lines);
  };
  observer.sectionBegun = [](int32_t) {};
  observer.sectionEnded = [](int32_t) {};
  observer.blockBegun = [&blocks](int32_t) { ++blocks; };
  observer.blockCompleted = [&blocks](const BlockEvent&) { --blocks; };
  for (const Call& call : parseExpected(expected)) {
    for (const ReadObserver* watching :
         {static_cast<ReadObserver*>(nullptr), &observer}) {
      SCOPED_TRACE(expected.filename().string() + ":" +
                   std::to_string(call.line) +
                   (watching != nullptr ? ", observed" : ""));
      lines = 0;
      blocks = 0;
      if (call.catalogue)
        checkCatalogue(ini, call, watching);
      else
        checkSection(ini, call, watching);
      // Every block begun is completed.
      EXPECT_EQ(blocks, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& test) {
                           std::string name = test.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

TEST(GoldenFolder, EveryExpectedFileHasItsIniFile) {
  std::size_t cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kTestData)) {
    if (entry.path().extension() != ".expected") continue;
    ++cases;
    fs::path ini = entry.path();
    ini.replace_extension(".ini");
    EXPECT_TRUE(fs::exists(ini)) << ini;
  }
  EXPECT_EQ(cases, caseNames().size());
}

}  // namespace
