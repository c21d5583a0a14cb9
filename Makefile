# kelvoru: the two set-up commands. Both install what is missing, then configure and build.
#   make run    open the window (or, without a display, compute 1,048,576 digits in the terminal)
#   make test   build and run the whole test suite
.PHONY: all build run test debug-test bench clean deps

JOBS ?= $(shell nproc)

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	@scripts/run-default

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

debug-test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	cd build-debug && ctest --output-on-failure -j $(JOBS)

bench: build
	@echo "benchmarks are in build/bench; see README.md"

clean:
	rm -rf build build-debug
