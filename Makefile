# Entry points for builders and CI; CMake's presets (CMakePresets.json) do
# the real work. `make help` lists the targets. JOBS is how many compilers
# and tests run at a time, in every target that builds or tests; the
# scripts below take it from the environment.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
export JOBS
# The build's own make runs below this one; its directory lines say nothing.
MAKEFLAGS += --no-print-directory

.PHONY: all help deps deps-all configure build build-strict test demo \
  test-sanitize test-windows test-memcheck format format-check fuzz bench \
  dist test-dist record clean

all: build

help: ## list the targets
	@echo "Targets (the build folders are under build/):"
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "  make %-15s %s\n", $$1, $$2 }' \
	  $(firstword $(MAKEFILE_LIST))
	@echo "Every target that builds or tests runs JOBS jobs at a time"
	@echo "(now $(JOBS); the default is the number of cores): make test JOBS=4."

# Debian 12 (bookworm)'s packages for the build, the tests and the demo;
# deps-all adds those of the further suites (strict build, format check,
# sanitizers, memcheck, fuzzing, benchmarks, Windows; locales holds the
# locale sources from which the Windows console test makes a French one).
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)
DEPS = build-essential cmake libgtest-dev googletest tmux perl
DEPS_ALL = $(DEPS) git clang-format valgrind clang libclang-rt-14-dev \
  llvm-14 g++-mingw-w64-x86-64 wine wine64 libbenchmark-dev \
  dpkg-dev lintian unzip locales

deps: ## install the packages of build, test and demo (Debian 12)
	$(SUDO) apt-get update
	DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(DEPS)

deps-all: ## install the packages of every suite as well
	$(SUDO) apt-get update
	DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(DEPS_ALL)

configure: ## configure build/default (the default preset)
	cmake --preset default

build: configure ## build the launcher and its tests (Debug)
	cmake --build --preset default -j $(JOBS)

build-strict: ## the product code, every warning an error, as CI does
	cmake --preset strict
	cmake --build --preset strict -j $(JOBS)

# The suites build quietly and print CTest's summary; a failure shows the
# build log or the failing tests' full output (cmake/run-suite.sh).
test: ## build and run every test: unit, whole-program, terminal
	@bash cmake/run-suite.sh default $(JOBS)

# Runs the launcher in a fresh copy of the demo game folder, so that the
# repository's copy never changes. Both programs are copied into it, as a
# player puts them beside the game. The build says something only when it
# fails.
demo: ## build both programs and play the bundled demo game folder
	@mkdir -p build
	@echo "Building the launcher and the checker (log: build/demo-build.log)..."
	@{ cmake --preset default && \
	   cmake --build --preset default -j $(JOBS) \
	     --target ambershore ambershore-check; } \
	  > build/demo-build.log 2>&1 || { cat build/demo-build.log; exit 1; }
	@rm -rf build/demo-run
	@cp -R demo build/demo-run
	@cp build/default/launcher/ambershore \
	  build/default/checker/ambershore-check build/demo-run/
	@echo "The demo game folder is build/demo-run, with both programs in it:"
	@echo "./ambershore-check there says why a block is left out of the menu."
	@cd build/demo-run && ./ambershore

test-sanitize: ## every test under AddressSanitizer and UBSan
	@bash cmake/run-suite.sh sanitize $(JOBS)

test-memcheck: ## the whole-program cases with the launcher under valgrind
	@bash cmake/run-suite.sh memcheck $(JOBS)

test-windows: ## the Windows build's tests under Wine, through cmd.exe
	bash tests/windows/run_windows_tests.sh

# One golden case of the checker recorded by a checker built just now:
# make record CASE=NAME (WINDOWS=1: the Windows build's .windows files).
record: ## rebuild the checker and record golden case CASE (WINDOWS=1 too)
	@bash checker/record_golden_case.sh $(if $(WINDOWS),--windows) "$(CASE)"

# Every C++ file that git tracks, laid out as .clang-format says.
CXX_FILES = git ls-files -- '*.cpp' '*.h'
format: ## lay out every tracked C++ file with clang-format
	@files=$$($(CXX_FILES)) && [ -n "$$files" ] && clang-format -i $$files

format-check: ## fail if a C++ file is not laid out as .clang-format says
	@files=$$($(CXX_FILES)) && [ -n "$$files" ] && \
	  clang-format --dry-run --Werror $$files && \
	  echo "format: all $$(echo $$files | wc -w) C++ files as .clang-format lays them out"

FUZZ_SECONDS ?= 60
fuzz: ## each fuzz target for FUZZ_SECONDS (60 by default)
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run_fuzzers.sh

bench: ## time to the menu, peak memory; fails on a missed target
	bash bench/run_bench.sh build/bench

# The release packages under build/dist (zip, tar.gz, .deb), and their test.
# dist says little, as the suites do: the builds' output goes to
# build/dist.log, shown whole when they fail or warn.
dist: ## the release packages under build/dist (zip, tar.gz, .deb)
	@mkdir -p build
	@echo "Building the release packages (log: build/dist.log)..."
	@bash packaging/make_dist.sh build/dist < /dev/null > build/dist.log 2>&1 || \
	  { cat build/dist.log; echo "make dist failed (log: build/dist.log)" >&2; \
	    exit 1; }
	@if grep -q 'warning:' build/dist.log; then cat build/dist.log; fi
	@echo "Packages in build/dist:"
	@cd build/dist && for f in *; do \
	  printf '  %-44s %9s bytes\n' "$$f" "$$(stat -c %s "$$f")"; done

test-dist: ## test the release packages in build/dist
	bash packaging/test_dist.sh build/dist

clean: ## remove every build folder
	rm -rf build
