// The configuration readers in-process, on generated files:
//   readers_bench [--data-dir=DIR] [benchmark options]
// The files are written into DIR (by default a fresh folder under /tmp,
// removed at the end) the first time a benchmark needs them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <string>

#include "bench/ini_generator.h"
#include "config/line_grammar.h"
#include "config/line_reader.h"
#include "config/readers.h"

namespace {

std::string dataDir;
std::map<std::string, long> fileSizes;

enum class Kind { kCatalogue, kSettings, kComments };

// The path of the generated file of |kind| and |count|, written on first
// use; empty when it cannot be written.
std::string dataFile(Kind kind, long count) {
  static const char* const kNames[] = {"catalogue", "settings", "comments"};
  std::string path = dataDir + "/" + kNames[static_cast<int>(kind)] + "-" +
                     std::to_string(count) + ".ini";
  if (fileSizes.count(path) == 0) {
    std::string text = kind == Kind::kCatalogue  ? catalogueText(count)
                       : kind == Kind::kSettings ? settingsText(count)
                                                 : commentText(count);
    if (!writeFile(path, text)) return "";
    fileSizes[path] = static_cast<long>(text.size());
  }
  return path;
}

void setFileCounters(benchmark::State& state, const std::string& path,
                     long items) {
  state.SetBytesProcessed(state.iterations() * fileSizes[path]);
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_ReadModifications(benchmark::State& state) {
  const long count = state.range(0);
  std::string path = dataFile(Kind::kCatalogue, count);
  if (path.empty()) return state.SkipWithError("cannot write the file");
  // The generated blocks are all valid; a discarding stream catches any
  // error line all the same.
  std::ostream discard(nullptr);
  for (auto _ : state) {
    OwnedList<Modification> catalogue =
        readModifications(path.c_str(), "Modifications", discard);
    if (catalogue->count() != count)
      return state.SkipWithError("wrong number of modifications");
  }
  setFileCounters(state, path, count);
}
BENCHMARK(BM_ReadModifications)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void readSettings(benchmark::State& state, Kind kind, long expectedPairs) {
  const long count = state.range(0);
  std::string path = dataFile(kind, count);
  if (path.empty()) return state.SkipWithError("cannot write the file");
  for (auto _ : state) {
    OwnedList<KeyValue> settings =
        readSection(path.c_str(), "Settings", AllowDuplicates::kNo);
    if (settings->count() != (expectedPairs < 0 ? count + 1 : expectedPairs))
      return state.SkipWithError("wrong number of pairs");
  }
  setFileCounters(state, path, count);
}

// Every line a distinct key: the duplicate rule looks each one up.
void BM_ReadSectionKeys(benchmark::State& state) {
  readSettings(state, Kind::kSettings, -1);
}
BENCHMARK(BM_ReadSectionKeys)->Arg(200000)->Unit(benchmark::kMillisecond);

// The same lines as comments: the floor of the section reader.
void BM_ReadSectionComments(benchmark::State& state) {
  readSettings(state, Kind::kComments, 1);
}
BENCHMARK(BM_ReadSectionComments)->Arg(200000)->Unit(benchmark::kMillisecond);

// Splitting the file into lines alone, the floor of both readers.
void BM_LineReader(benchmark::State& state) {
  const long count = state.range(0);
  std::string path = dataFile(Kind::kCatalogue, count);
  if (path.empty()) return state.SkipWithError("cannot write the file");
  long lines = 0;
  for (auto _ : state) {
    LineReader reader(path.c_str());
    Line line;
    lines = 0;
    while (reader.readLine(&line)) ++lines;
    benchmark::DoNotOptimize(line);
  }
  setFileCounters(state, path, lines);
}
BENCHMARK(BM_LineReader)->Arg(100000)->Unit(benchmark::kMillisecond);

// The classifications on the kinds of line that a catalogue is made of.
const char* const kLines[] = {
    "Name: Frozen Harbour 123457",  // pair
    "// one block for each modification, each ended by an empty line",
    "[Modifications]",               // header
    "",                              // block end
    "   Group :   H0123457.ARC   ",  // pair with blanks to trim
};
const char* const kLineNames[] = {"pair", "comment", "header", "empty",
                                  "padded_pair"};

// Each as the readers run it: on the line with its length.
void BM_IsCommentLine(benchmark::State& state) {
  const TextRange line = rangeOf(kLines[state.range(0)]);
  state.SetLabel(kLineNames[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(isCommentLine(line));
}
BENCHMARK(BM_IsCommentLine)->DenseRange(0, 4);

void BM_CutKeyValue(benchmark::State& state) {
  const TextRange line = rangeOf(kLines[state.range(0)]);
  state.SetLabel(kLineNames[state.range(0)]);
  TextRange key;
  TextRange value;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cutKeyValue(line, &key, &value));
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_CutKeyValue)->DenseRange(0, 4);

void BM_CutSectionHeader(benchmark::State& state) {
  const TextRange line = rangeOf(kLines[state.range(0)]);
  state.SetLabel(kLineNames[state.range(0)]);
  TextRange name;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cutSectionHeader(line, &name));
    benchmark::DoNotOptimize(name);
  }
}
BENCHMARK(BM_CutSectionHeader)->DenseRange(0, 4);

}  // namespace

int main(int argc, char** argv) {
  const char kOption[] = "--data-dir=";
  bool ownDir = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, sizeof kOption - 1) == 0) {
      dataDir = argv[i] + sizeof kOption - 1;
      ownDir = false;
      // Google Benchmark must not see an option it does not know.
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
  if (ownDir) {
    char pattern[] = "/tmp/ambershore-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      std::perror("mkdtemp");
      return 1;
    }
    dataDir = pattern;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ownDir) {
    for (const auto& file : fileSizes) std::remove(file.first.c_str());
    rmdir(dataDir.c_str());
  }
  return 0;
}
