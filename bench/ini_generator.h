// Generated configuration files for the benchmarks: a catalogue of any
// size, and a settings section of many keys beside one of as many comment
// lines of the same length.
#ifndef AMBERSHORE_BENCH_INI_GENERATOR_H_
#define AMBERSHORE_BENCH_INI_GENERATOR_H_

#include <string>

// A settings section naming the modifications' folder, then a section of
// |modifications| blocks separated by empty lines. The blocks alternate
// between one with all four keys and one without "Con", and every tenth
// block has a comment line in front of it. The last line ends with a line
// break, so the last block is completed by the end of the file.
std::string catalogueText(long modifications);

// A settings section alone: "Mod Directory" and |keys| further distinct
// keys, one pair a line.
std::string settingsText(long keys);

// The same as settingsText, except that each of the |keys| lines is a
// comment: its first two characters are replaced by "//", so both files
// have the same size and the same line lengths.
std::string commentText(long keys);

// A catalogue section of one block of |pairs| lines "a:b", none of them a
// key that a modification is made of: a block that only its end rejects.
std::string hugeBlockText(long pairs);

// Writes |text| to |path|; false, with a message on standard error, when
// the file cannot be written.
bool writeFile(const std::string& path, const std::string& text);

#endif  // AMBERSHORE_BENCH_INI_GENERATOR_H_
