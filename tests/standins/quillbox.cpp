// Stand-in for the archive tool: "QUILLBOX.EXE ARCHIVE PATTERN" writes the
// archive's members that match PATTERN into the current directory.
//
// An archive is a text file of members, each introduced by a line
// "== NAME" and followed by the member's content lines.
#include <fstream>
#include <iostream>
#include <string>

#include "standin.h"

int main(int argc, char** argv) {
  standin::appendToLog(standin::describeCall("QUILLBOX.EXE", argc, argv));
  if (argc != 3) {
    std::cerr << "QUILLBOX.EXE: usage: QUILLBOX.EXE ARCHIVE PATTERN\n";
    return 2;
  }
  std::string archive;
  if (!standin::readFile(argv[1], &archive)) {
    std::cerr << "QUILLBOX.EXE: cannot open archive " << argv[1] << "\n";
    return 1;
  }
  std::string member;
  std::string content;
  std::string extracted;
  auto flush = [&]() {
    if (!member.empty() && standin::matchesPattern(argv[2], member)) {
      std::ofstream out(member, std::ios::binary | std::ios::trunc);
      out << content;
      extracted += " " + member;
    }
    content.clear();
  };
  std::size_t start = 0;
  while (start < archive.size()) {
    std::size_t end = archive.find('\n', start);
    if (end == std::string::npos) end = archive.size();
    std::string line = archive.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 3, "== ") == 0) {
      flush();
      member = line.substr(3);
    } else {
      content += line + "\n";
    }
    start = end + 1;
  }
  flush();
  standin::appendToLog("  extracted" + extracted + "\n");
  return 0;
}
