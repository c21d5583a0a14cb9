# kelvoru: the two set-up commands. Both install what is missing, configure the build folder
# the first time (later, Ninja runs CMake again by itself when a CMakeLists.txt changes) and build.
#   make run    open the window (or, without a display, compute 1,048,576 digits in the terminal),
#               working in ${XDG_DATA_HOME:-~/.local/share}/kelvoru as the menu entry does
#   make test   build and run the whole test suite
#   make windows / make test-windows   the Windows build (mingw-w64) and its tests under Wine
#               (docs/windows.md)
# PRESET picks the configure and build preset of the build folder (default release); CI runs
# make test PRESET=ci, the release build with every compiler warning an error.
.PHONY: all build run test debug-test bench clean deps fuzz soak windows test-windows

JOBS ?= $(shell nproc)
PRESET ?= release

all: build

deps:
	@scripts/install-deps

build: deps build/build.ninja
	@cmake --build --preset $(PRESET) -j $(JOBS)

build/build.ninja: CMakePresets.json
	cmake --preset $(PRESET)
	@touch $@

# Only the two programs (and their catalogs): the tests and benchmarks wait for make test.
run: deps build/build.ninja
	@cmake --build --preset $(PRESET) -j $(JOBS) --target kelvoru kelvoru-cli
	@scripts/run-default

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

debug-test: deps build-debug/build.ninja
	@cmake --build --preset debug -j $(JOBS)
	cd build-debug && ctest --output-on-failure -j $(JOBS)

build-debug/build.ninja: CMakePresets.json
	cmake --preset debug
	@touch $@

bench: build
	@echo "benchmarks are in build/bench; see README.md"

clean:
	rm -rf build build-debug build-windows

# The Windows build, cross-compiled with mingw-w64 into build-windows/: first the libraries
# Debian has no mingw build of (scripts/windows-libraries, from Debian's source packages, into
# build-windows/deps), then the CMake tree with the toolchain file cmake/mingw-w64.cmake. Its
# tests run under Wine, in the Wine prefix build-windows/wine (made on first use).
WINDOWS_DEPS = $(CURDIR)/build-windows/deps

windows: deps build-windows/build.ninja
	@cmake --build build-windows -j $(JOBS)

build-windows/build.ninja: CMakePresets.json cmake/mingw-w64.cmake
	JOBS=$(JOBS) scripts/windows-libraries $(WINDOWS_DEPS)
	cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DKELVORU_WINDOWS_DEPS=$(WINDOWS_DEPS)
	@touch $@

# The terminal program's test compares with the Linux build's files: its kelvoru-cli first.
test-windows: windows build/build.ninja
	@cmake --build --preset $(PRESET) -j $(JOBS) --target kelvoru-cli
	@test -d build-windows/wine/drive_c || scripts/wine-run wineboot -i
	cd build-windows && ctest --output-on-failure -j $(JOBS)

# make fuzz: the libFuzzer targets of fuzz/ (clang, address and undefined-behaviour sanitizers)
# in build-fuzz, each run for FUZZ_SECONDS from the seeds of fuzz/corpus/; new inputs collect in
# build-fuzz/corpus/<target>, failing ones in build-fuzz/fuzz-<target>-*. Needs the Debian
# packages clang and libclang-rt-14-dev.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = records parse options

fuzz:
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ (apt-get install clang libclang-rt-14-dev)"; exit 1; }
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKELVORU_FUZZ=ON -DKELVORU_BUILD_TESTS=OFF -DKELVORU_BUILD_BENCH=OFF -DKELVORU_BUILD_APP=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/fuzz-$$t- build-fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# make soak: the long reliability runs, not part of make test: 200 successful runs of the small
# sizes in one directory, and a kill at every file-changing call of a run.
soak: build
	cmake --build build --target reliability_soak
	build/tests/reliability_soak

# make check-large: the cases too long for make test (a few hours, some 4 GB): a product of
# 2^26 terms against GMP, the rounding margin table of docs/accuracy.md (lengths 2^10-2^26, both
# twiddle sources), the margin of the final words of sizes 7-14 against MPFR, and rows 11-14 of
# the final-word and digest tables against the pi command's decimals (make test checks rows
# 0-10). LARGE_SIZES=FIRST-LAST picks the sizes, MARGIN_LENGTHS=FIRST-LAST the lengths' log2.
.PHONY: check-large
LARGE_SIZES ?= 7-14
MARGIN_LENGTHS ?= 10-26
check-large: build
	cmake --build build --target check_large
	cd build && KELVORU_LARGE_SIZES=$(LARGE_SIZES) KELVORU_MARGIN_LENGTHS=$(MARGIN_LENGTHS) \
	  tests/check_large

# make package: the Debian package build/kelvoru_<version>_amd64.deb of the release build
# (CPack; see README.md). It builds only what the package installs (the programs, their
# catalogs, manual pages, Tab completion and changelog), so after make run it reuses the
# programs that built.
.PHONY: package
PACKAGE_TARGETS = kelvoru kelvoru-cli catalogs kelvoru_manual_page kelvoru-cli_manual_page \
                  kelvoru_cli_completion kelvoru_changelog
package: deps build/build.ninja
	@cmake --build --preset release -j $(JOBS) --target $(PACKAGE_TARGETS)
	cd build && cpack
