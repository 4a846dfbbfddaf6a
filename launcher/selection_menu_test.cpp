#include "launcher/selection_menu.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A temporary file that holds the scripted console input.
class ScriptedInput {
 public:
  explicit ScriptedInput(const std::string& text) : file_(std::tmpfile()) {
    if (file_ != nullptr) {
      std::fwrite(text.data(), 1, text.size(), file_);
      std::rewind(file_);
    }
  }
  ~ScriptedInput() {
    if (file_ != nullptr) std::fclose(file_);
  }
  std::FILE* get() const { return file_; }
  // What is left unread, to check how much one call consumed.
  std::string rest() const {
    std::string left;
    int c;
    while ((c = std::fgetc(file_)) != EOF) left.push_back(static_cast<char>(c));
    return left;
  }

 private:
  std::FILE* file_;
};

TEST(IsDigitChar, AcceptsExactlyTheTenDigits) {
  for (int byte = 0; byte < 256; ++byte) {
    bool expected = byte >= 48 && byte <= 57;
    EXPECT_EQ(isDigitChar(static_cast<char>(byte)), expected) << byte;
  }
}

TEST(ReadChoice, GivesTheValueOfOneLine) {
  struct Case {
    const char* input;
    int32_t expected;
    const char* rest;
  } cases[] = {
      {"2\nnext", 2, "next"},
      {"007\n", 7, ""},
      {"01\n", 1, ""},
      {"\n3\n", 0, "3\n"},
      {"12\n", 12, ""},
      {"-1\n2\n", kInvalidAnswer, "2\n"},
      {"+1\n", kInvalidAnswer, ""},
      {" 1\n", kInvalidAnswer, ""},
      {"1 \n", kInvalidAnswer, ""},
      {"1a\n4\n", kInvalidAnswer, "4\n"},
      {"1.5\n", kInvalidAnswer, ""},
      {"\t\n", kInvalidAnswer, ""},
      {"2147483647\n", 2147483647, ""},
      {"2147483648\n", kInvalidAnswer, ""},
      {"4294967297\n", kInvalidAnswer, ""},
      {"99999999999999999999\n", kInvalidAnswer, ""},
      {"00000000000000000000003\n", 3, ""},
      {"1\r\n", kInvalidAnswer, ""},
      // An unfinished last line still counts as an answer.
      {"2", 2, ""},
      {"x", kInvalidAnswer, ""},
      {"", kEndOfInput, ""},
  };
  for (const Case& c : cases) {
    ScriptedInput in(c.input);
    ASSERT_NE(in.get(), nullptr);
    EXPECT_EQ(readChoice(in.get()), c.expected) << "input: [" << c.input << "]";
    EXPECT_EQ(in.rest(), c.rest) << "input: [" << c.input << "]";
  }
}

TEST(ReadChoice, HighBytesAreNotDigits) {
  std::string line = "1";
  line.push_back(static_cast<char>(0xB9));  // superscript one in Latin-1
  line += "\n";
  ScriptedInput in(line);
  EXPECT_EQ(readChoice(in.get()), kInvalidAnswer);
}

TEST(DiscardRestOfLine, ReadsUpToTheLineEndOrTheEndOfInput) {
  ScriptedInput in("abc\nrest");
  discardRestOfLine('x', in.get());
  EXPECT_EQ(in.rest(), "rest");

  ScriptedInput untouched("abc\n");
  discardRestOfLine('\n', untouched.get());
  EXPECT_EQ(untouched.rest(), "abc\n");

  ScriptedInput unfinished("abc");
  discardRestOfLine('x', unfinished.get());
  EXPECT_EQ(unfinished.rest(), "");
}

// A catalogue whose records live as long as the fixture.
class Dialogue : public ::testing::Test {
 protected:
  void add(const char* name) {
    records_.push_back(std::make_unique<Modification>(name, "t", "", "g"));
    catalogue_.append(records_.back().get());
  }
  const Modification* run(const std::string& answers) {
    ScriptedInput in(answers);
    return selectModification(catalogue_, in.get(), out_);
  }
  std::string menu() const {
    std::string text;
    for (int32_t i = 0; i < catalogue_.count(); ++i)
      text += std::to_string(i + 1) + ") " + catalogue_.at(i)->name() + "\n";
    return text + std::to_string(catalogue_.count() + 1) + ") Next\nChoice: ";
  }

  std::vector<std::unique_ptr<Modification>> records_;
  ModificationList catalogue_;
  std::ostringstream out_;
};

const char kInvalid[] = "\nERROR: Invalid selection.\n\n";

TEST_F(Dialogue, WritesTheMenuAndReturnsTheChosenModification) {
  add("A");
  add("B");
  EXPECT_EQ(run("2\n"), records_[1].get());
  EXPECT_EQ(out_.str(), "1) A\n2) B\n3) Next\nChoice: ");
}

TEST_F(Dialogue, RepeatsTheWholeMenuAfterEveryInvalidAnswer) {
  add("A");
  add("B");
  // 0, empty, Next, beyond, signs, blanks, letters: all invalid.
  EXPECT_EQ(run("0\n\n3\n4\n-1\n+1\n 1\n1 \n1x\n1\n"), records_[0].get());
  std::string expected;
  for (int i = 0; i < 9; ++i) expected += menu() + kInvalid;
  expected += menu();
  EXPECT_EQ(out_.str(), expected);
}

TEST_F(Dialogue, LeftoversOfAWrongLineNeverReachTheNextAnswer) {
  add("A");
  add("B");
  EXPECT_EQ(run("x2\n2\n"), records_[1].get());
  EXPECT_EQ(out_.str(), menu() + kInvalid + menu());
}

TEST_F(Dialogue, NumbersRunUnpaddedPastNine) {
  for (int i = 1; i <= 12; ++i) add(("Mod " + std::to_string(i)).c_str());
  EXPECT_EQ(run("11\n"), records_[10].get());
  std::string text = out_.str();
  EXPECT_NE(
      text.find("\n10) Mod 10\n11) Mod 11\n12) Mod 12\n13) Next\nChoice: "),
      std::string::npos);
  EXPECT_EQ(text, menu());
}

TEST_F(Dialogue, AMenuOfManyPiecesIsWrittenWhole) {
  // Well over the size of the pieces in which the menu reaches the stream,
  // with a name longer than a piece among them.
  const std::string longName(100000, 'n');
  std::vector<std::string> names;
  for (int i = 1; i <= 6000; ++i)
    names.push_back(i == 3000 ? longName : "Modification " + std::to_string(i));
  for (const std::string& name : names) add(name.c_str());
  EXPECT_EQ(run("x\n6000\n"), records_[5999].get());
  EXPECT_EQ(out_.str(), menu() + kInvalid + menu());
}

TEST_F(Dialogue, EmptyNameGivesALineEndingAfterTheParenthesis) {
  add("");
  EXPECT_EQ(run("1\n"), records_[0].get());
  EXPECT_EQ(out_.str(), "1) \n2) Next\nChoice: ");
}

TEST_F(Dialogue, EndOfInputEndsTheDialogueWithALineEnd) {
  add("A");
  EXPECT_EQ(run(""), nullptr);
  EXPECT_EQ(out_.str(), menu() + "\n");
}

TEST_F(Dialogue, EndOfInputAfterWrongAnswersReturnsNull) {
  add("A");
  EXPECT_EQ(run("5\nabc"), nullptr);
  EXPECT_EQ(out_.str(), menu() + kInvalid + menu() + kInvalid + menu() + "\n");
}

TEST_F(Dialogue, UnfinishedLastLineIsAnAnswer) {
  add("A");
  add("B");
  EXPECT_EQ(run("2"), records_[1].get());
  EXPECT_EQ(out_.str(), menu());
}

TEST_F(Dialogue, HugeNumberNeverWrapsToAValidChoice) {
  add("A");
  EXPECT_EQ(run("4294967297\n"), nullptr);
  EXPECT_EQ(out_.str(), menu() + kInvalid + menu() + "\n");
}

TEST_F(Dialogue, EmptyCatalogueAcceptsNothing) {
  EXPECT_EQ(run("1\n0\n"), nullptr);
  const std::string only = "1) Next\nChoice: ";
  EXPECT_EQ(out_.str(), only + kInvalid + only + kInvalid + only + "\n");
}

}  // namespace
