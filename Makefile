# Entry points for builders and CI; CMake does the real work.
BUILD_DIR ?= build/default
SANITIZE_DIR ?= build/sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: all deps deps-all configure build test demo test-sanitize test-windows test-memcheck fuzz bench dist test-dist clean

all: build

# Debian's packages for the build, the tests and the demo; deps-all adds
# those of the further suites (sanitizers, memcheck, fuzzing, Windows).
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)
DEPS = build-essential cmake libgtest-dev googletest tmux perl
DEPS_ALL = $(DEPS) valgrind clang libclang-rt-14-dev llvm-14 \
  g++-mingw-w64-x86-64 wine wine64 libbenchmark-dev \
  dpkg-dev lintian unzip

deps:
	$(SUDO) apt-get update
	DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(DEPS)

deps-all:
	$(SUDO) apt-get update
	DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(DEPS_ALL)

# Configures afresh each time, so that new fixture folders are picked up.
configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Runs the launcher in a fresh copy of the demo game folder, so that the
# repository's copy never changes.
demo: build
	rm -rf build/demo-run
	cp -R demo build/demo-run
	cd build/demo-run && ../../$(BUILD_DIR)/launcher/ambershore

# The whole suite under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first report.
test-sanitize:
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# Cross-builds the Windows launcher with MinGW-w64 and runs the unit tests
# and the whole-program cases under Wine, through Wine's cmd.exe.
test-windows:
	bash tests/windows/run_windows_tests.sh build/windows

# The whole-program cases with the launcher under valgrind's memcheck.
test-memcheck:
	bash tests/memcheck/run_memcheck.sh build/memcheck

# Each fuzz target for FUZZ_SECONDS (60 by default).
FUZZ_SECONDS ?= 60
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run_fuzzers.sh build/fuzz

# Time to the menu and peak memory on large generated files.
bench:
	bash bench/run_bench.sh build/bench

# The release packages under build/dist (zip, tar.gz, .deb), and their test.
dist:
	bash packaging/make_dist.sh build/dist

test-dist:
	bash packaging/test_dist.sh build/dist

clean:
	rm -rf build
