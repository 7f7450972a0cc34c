# Thin wrapper around CMake. Every target installs the Debian packages it
# needs when they are missing.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz

BUILD_PACKAGES := cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev libgtest-dev \
  libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
TEST_PACKAGES := xvfb xdotool imagemagick x11-utils libxfixes3 python3 groff-base man-db \
  desktop-file-utils evilwm
BENCH_PACKAGES := gnuplot-nox jq time
VALGRIND_PACKAGES := valgrind

# The monkey test (tools/monkey/run-monkey): how many random scripts, how long
# each is, the first of their fixed seeds; with MONKEY_SECONDS it plays until
# that time is up (and at most MONKEY_SCRIPTS unless that is 0).
MONKEY_SCRIPTS ?= 2000
MONKEY_EVENTS ?= 500
MONKEY_SECONDS ?= 0
MONKEY_FIRST_SEED ?= 1

.PHONY: format-check all build run test unit asan monkey valgrind fuzz e2e bench soak install uninstall deps clean format

all: build

deps:
	@scripts/install-deps $(BUILD_PACKAGES)

test-deps: deps
	@scripts/install-deps $(TEST_PACKAGES)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUPREX_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/cuprex

# The unit tests include checks of the manual page, the icon and the
# install (tests/scripts), which need some of the test packages.
unit: build test-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan: deps
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DCUPREX_WERROR=ON \
	  -DCUPREX_SANITIZE=ON -DCUPREX_INVARIANTS=ON -DCUPREX_BENCH=OFF -DCUPREX_SDL=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCUPREX_FUZZ=ON -DCUPREX_SANITIZE=ON -DCUPREX_BENCH=OFF -DCUPREX_SDL=OFF \
	  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	scripts/run-fuzz $(BUILD_FUZZ) $${FUZZ_SECONDS:-60}

# Random scripts against the sanitizer build of `make asan`.
monkey: deps
	@test -f $(BUILD_ASAN)/CMakeCache.txt || $(MAKE) asan
	cmake --build $(BUILD_ASAN) -j $(JOBS) --target cuprex-replay cuprex-monkey
	tools/monkey/run-monkey --replay $(BUILD_ASAN)/cuprex-replay --jobs $(JOBS) \
	  --scripts $(MONKEY_SCRIPTS) --events $(MONKEY_EVENTS) --seconds $(MONKEY_SECONDS) \
	  --first-seed $(MONKEY_FIRST_SEED)

# Three scripted sessions of the normal build under memcheck.
valgrind: build
	@scripts/install-deps $(VALGRIND_PACKAGES)
	tools/monkey/run-valgrind $(BUILD)

e2e: build test-deps
	tests/e2e/run-all $(BUILD)

test: build test-deps
	$(MAKE) format-check
	$(MAKE) unit
	$(MAKE) asan
	$(MAKE) monkey
	$(MAKE) valgrind
	$(MAKE) fuzz
	$(MAKE) e2e

bench: build
	@scripts/install-deps $(BENCH_PACKAGES)
	$(BUILD)/cuprex_bench --benchmark_repetitions=$${BENCH_REPETITIONS:-3} \
	  --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	bench/plot-bench $(BUILD)/bench.json $(BUILD)/performance.png

# The soak: the fuzzer for ten minutes, then the monkey on seeds of its own
# for MONKEY_SECONDS (600 unless given) or MONKEY_SCRIPTS scripts when only
# that is given.
given = $(filter command line environment override,$(origin $(1)))
SOAK_SCRIPTS = $(if $(call given,MONKEY_SCRIPTS),$(MONKEY_SCRIPTS),0)
SOAK_SECONDS = $(if $(call given,MONKEY_SECONDS),$(MONKEY_SECONDS),$(if $(call given,MONKEY_SCRIPTS),0,600))
SOAK_FIRST_SEED = $(if $(call given,MONKEY_FIRST_SEED),$(MONKEY_FIRST_SEED),1000001)

soak: deps
	FUZZ_SECONDS=600 $(MAKE) fuzz
	$(MAKE) monkey MONKEY_SCRIPTS=$(SOAK_SCRIPTS) MONKEY_SECONDS=$(SOAK_SECONDS) \
	  MONKEY_FIRST_SEED=$(SOAK_FIRST_SEED)

install: build
	cmake --install $(BUILD) --prefix $${PREFIX:-/usr/local}

uninstall:
	@if [ -f $(BUILD)/install_manifest.txt ]; then xargs rm -fv < $(BUILD)/install_manifest.txt; fi

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
	@echo "format: every file as clang-format writes it"

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
