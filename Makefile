# Thin wrapper around CMake. Every target installs the Debian packages it
# needs when they are missing.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_WEB ?= build-web
BUILD_RUN ?= build-run
BUILD_DEB ?= build-deb
# Where make run starts the editor: its boards, screenshots and exports stay
# there, out of git's sight (.gitignore).
RUN_DIR ?= run

# What the two programs alone need (make run): gettext's msgfmt compiles the
# English catalog, zlib compresses the PNG's bands, libzip makes the fab
# order's zip, valgrind gives memcheck.h, through which the record pool shows
# memcheck its records. The tests, benchmarks and checks need the rest.
PROGRAM_PACKAGES := cmake g++ make pkg-config gettext libsdl2-dev libx11-dev libpng-dev \
  zlib1g-dev libzip-dev valgrind
BUILD_PACKAGES := $(PROGRAM_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev clang \
  libclang-rt-14-dev clang-format
# The outside readers that judge the exported files and the icons (the unit
# tests run them); shared-mime-info, xdg-utils and libfile-mimeinfo-perl
# (which xdg-mime asks outside a desktop) judge the installed MIME type.
READER_PACKAGES := gerbv librsvg2-bin
TEST_PACKAGES := xvfb xdotool imagemagick x11-utils libxfixes3 python3 groff-base man-db \
  desktop-file-utils evilwm shared-mime-info xdg-utils libfile-mimeinfo-perl appstream \
  $(READER_PACKAGES)
# make deb: dpkg-shlibdeps, dpkg-buildflags (CPack writes the archive with
# root as owner itself, no fakeroot needed); its check: lintian, appstreamcli,
# desktop-file-validate, python3 for the metainfo, man.
DEB_PACKAGES := dpkg-dev
DEB_CHECK_PACKAGES := lintian appstream desktop-file-utils python3 man-db
BENCH_PACKAGES := gnuplot-nox jq time gerbv
VALGRIND_PACKAGES := valgrind
# The web build: Debian's clang for wasm32-wasi with wasi-libc and libc++,
# binaryen for wasm-opt --asyncify; its tests: Chromium.
WEB_PACKAGES := cmake make gettext clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 \
  libclang-rt-14-dev-wasm32 binaryen
WEB_TEST_PACKAGES := chromium python3

# The monkey test (tools/monkey/run-monkey): how many random scripts, how long
# each is, the first of their fixed seeds; with MONKEY_SECONDS it plays until
# that time is up (and at most MONKEY_SCRIPTS unless that is 0).
MONKEY_SCRIPTS ?= 2000
MONKEY_EVENTS ?= 500
MONKEY_SECONDS ?= 0
MONKEY_FIRST_SEED ?= 1

# The npm packages of a directory as its package-lock.json pins them, in its
# node_modules, installed again only when the lock changed; node and npm from
# Debian when the machine has none.
define npm_packages
	@command -v node > /dev/null || scripts/install-deps nodejs
	@command -v npm > /dev/null || scripts/install-deps npm
	@cmp -s $(1)/package-lock.json $(1)/node_modules/.installed-lock.json || \
	  { npm ci --prefix $(1) --no-audit --no-fund && \
	    cp $(1)/package-lock.json $(1)/node_modules/.installed-lock.json; }
endef

.PHONY: format-check all build run run-build deb deb-check test unit fab-readers-deps asan monkey valgrind fuzz e2e e2e-asan bench soak install uninstall deps clean format \
  web serve web-test web-test-deps web-bench

all: build

deps:
	@scripts/install-deps $(BUILD_PACKAGES)

test-deps: deps
	@scripts/install-deps $(TEST_PACKAGES)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUPREX_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

# The programs alone, in a build of their own (no test or benchmark), then
# the editor in RUN_DIR; ARGS are its arguments (ARGS='boards/x.cup').
run: run-build
	mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && $(abspath $(BUILD_RUN))/cuprex $(ARGS)

run-build:
	@scripts/install-deps $(PROGRAM_PACKAGES)
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUPREX_TESTS=OFF -DCUPREX_BENCH=OFF
	cmake --build $(BUILD_RUN) -j $(JOBS)

# build-deb/cuprex_VERSION_ARCH.deb: the programs for /usr, built with
# Debian's hardening flags, through CPack's DEB generator.
deb:
	@scripts/install-deps $(PROGRAM_PACKAGES) $(DEB_PACKAGES)
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(BUILD_DEB) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUPREX_TESTS=OFF \
	  -DCUPREX_BENCH=OFF -DCUPREX_DEB=ON -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_C_FLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(BUILD_DEB) -j $(JOBS)
	rm -f $(BUILD_DEB)/cuprex_*.deb
	cd $(BUILD_DEB) && cpack -G DEB
	@ls $(BUILD_DEB)/cuprex_*.deb

# lintian and appstreamcli on the package; as root (or with sudo) also its
# install with apt, cuprex --version from it and its removal.
deb-check: deb
	@scripts/install-deps $(DEB_CHECK_PACKAGES)
	tests/scripts/deb-package $(BUILD_DEB)/cuprex_*.deb

# The unit tests include checks of the manual page, the icon and the
# install (tests/scripts), which need some of the test packages, and of the
# fab order by the tracespace readers (tests/fab).
unit: build test-deps fab-readers-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# gerber-parser, gerber-to-svg, pcb-stackup and fflate from the npm registry,
# as tests/fab/package-lock.json pins them, in tests/fab/node_modules.
fab-readers-deps:
	$(call npm_packages,tests/fab)

# The SDL backend is built too: its tests run here, the e2e cases in e2e-asan.
asan: deps fab-readers-deps
	@scripts/install-deps $(READER_PACKAGES)
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DCUPREX_WERROR=ON \
	  -DCUPREX_SANITIZE=ON -DCUPREX_INVARIANTS=ON -DCUPREX_BENCH=OFF -DCUPREX_SDL=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCUPREX_FUZZ=ON -DCUPREX_SANITIZE=ON -DCUPREX_INVARIANTS=ON -DCUPREX_BENCH=OFF -DCUPREX_SDL=OFF \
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

# The e2e cases against the window program of `make asan`: a sanitizer report
# of any program a case runs fails the case.
e2e-asan: deps test-deps
	@test -f $(BUILD_ASAN)/CMakeCache.txt || $(MAKE) asan
	cmake --build $(BUILD_ASAN) -j $(JOBS) --target cuprex cuprex-replay
	tests/e2e/run-all $(BUILD_ASAN)

# The page in build-web/: index.html, its scripts and cuprex.wasm; fflate,
# which zips the fab order there, from the npm registry as
# src/platform/web/package-lock.json pins it.
web:
	@scripts/install-deps $(WEB_PACKAGES)
	$(call npm_packages,src/platform/web)
	cmake -S . -B $(BUILD_WEB)/cmake -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DCUPREX_WERROR=ON -DCUPREX_WEB_OUT=$(abspath $(BUILD_WEB))
	cmake --build $(BUILD_WEB)/cmake -j $(JOBS)
	@echo "web: $(BUILD_WEB)/cuprex.wasm $$(stat -c %s $(BUILD_WEB)/cuprex.wasm) B," \
	  "$$(gzip -9c $(BUILD_WEB)/cuprex.wasm | wc -c) B compressed (gzip -9); as the page loads it," \
	  "cuprex-wasm.js $$(stat -c %s $(BUILD_WEB)/cuprex-wasm.js) B, $$(gzip -9c $(BUILD_WEB)/cuprex-wasm.js | wc -c) B compressed"

# For a person to try the page: http://127.0.0.1:8000/ (PORT=... for another).
serve: web
	@scripts/install-deps python3
	@echo "cuprex: http://127.0.0.1:$${PORT:-8000}/"
	python3 -m http.server --bind 127.0.0.1 --directory $(BUILD_WEB) $${PORT:-8000}

# playwright-core from the npm registry, as package-lock.json pins it, in
# tests/web/node_modules.
web-test-deps:
	@scripts/install-deps $(WEB_TEST_PACKAGES)
	$(call npm_packages,tests/web)

# The page in headless Chromium against the replay driver, and what the page
# does around the program (downloads, title, offline, ...).
web-test: build web web-test-deps
	CUPREX_WEB_DIR=$(abspath $(BUILD_WEB)) CUPREX_REPLAY=$(abspath $(BUILD))/cuprex-replay \
	  node --test tests/web/web.test.mjs tests/web/page.test.mjs

# Figures of the page (docs/PERFORMANCE.md): the pass on the largest board in
# Chromium, and the same module with and without asyncify under node.
web-bench: build web web-test-deps
	CUPREX_WEB_DIR=$(abspath $(BUILD_WEB)) node bench/measure-web.mjs
	bench/make-board 65535 $(BUILD_WEB)/BIG.CUP
	node bench/web-pass-node.mjs $(BUILD_WEB)/cmake/cuprex-linked.wasm $(BUILD_WEB)/BIG.CUP
	node bench/web-pass-node.mjs $(BUILD_WEB)/cuprex.wasm $(BUILD_WEB)/BIG.CUP
	@rm -f $(BUILD_WEB)/BIG.CUP

test: build test-deps
	$(MAKE) format-check
	$(MAKE) unit
	$(MAKE) web-test
	$(MAKE) asan
	$(MAKE) monkey
	$(MAKE) valgrind
	$(MAKE) fuzz
	$(MAKE) e2e
	$(MAKE) e2e-asan
	$(MAKE) deb-check

bench: build
	@scripts/install-deps $(BENCH_PACKAGES)
	$(BUILD)/cuprex_bench --benchmark_repetitions=$${BENCH_REPETITIONS:-3} \
	  --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	bench/bench-table $(BUILD)/bench.json
	bench/plot-bench $(BUILD)/bench.json $(BUILD)/performance.png
	bench/png-vs-gerbv $(BUILD)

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

# Stripped programs; the desktop's MIME, desktop-entry and icon caches are
# refreshed where their tools exist.
install: build
	cmake --install $(BUILD) --prefix $${PREFIX:-/usr/local} --strip

uninstall:
	cmake -DMANIFEST=$(abspath $(BUILD))/install_manifest.txt -P cmake/uninstall.cmake

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
	@echo "format: every file as clang-format writes it"

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_WEB) $(BUILD_RUN) $(BUILD_DEB)
