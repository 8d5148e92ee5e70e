# Runeward: one-command set-up, build, run, test and benchmark on Debian.
#   make run    install what is missing, build, start the game
#   make test   install what is missing, build with sanitizers, run every test
#   make bench  build optimised, run the benchmarks and fail when the search's signature
#               (tests/ai/bench_signature.txt) differs, or the strong search's
#               (tests/ai/strong_bench_signature.txt: its moves at depth 5 on the same positions)
#   make fuzz   run each fuzz target for FUZZ_SECONDS (clang with libFuzzer)
#   make soak   build optimised with sanitizers and play the game by random input with
#               successive seeds for MINUTES minutes (runeward-tool monkey); stops at the
#               first failed check with its seed
#   make format-check   fail on a C++ source that clang-format would change
#   make pictures  draw every picture of rsys/ again (assets/pictures/drawn/) and the icon
#                  (assets/pictures/icons/); the build turns the committed drawings into rsys/,
#                  so run and test never need this step
#   make install   build and install the game under PREFIX (default /usr/local), into DESTDIR
#                  when given: PREFIX/games/runeward, its data in PREFIX/share/games/runeward
#   make package   build the Debian package build/package/runeward_VERSION_ARCH.deb
#   make web       build the game as a web page (emscripten) into build/web/page: index.html,
#                  the program twice (runeward.js and .wasm on the page's thread; runeward-mt.js,
#                  .wasm and .worker.js in a thread of its own), runeward.data.gz, the page's
#                  script, manifest, icons and service worker, for any static web server (send
#                  Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy:
#                  require-corp with them, and the page runs the threaded program)
#   make web-serve build it and serve it on http://127.0.0.1:$(WEB_PORT)/ for a person to play,
#                  with those two headers
#   make web-bench the page's measures in headless Chromium against the native build, for both
#                  programs: the search's bench with and without the input check, the time to
#                  the title, idle processor time, pause latency

# The package and the checks of what is installed: the Debian package's dependencies
# (dpkg-shlibdeps, file), the checks of the menu entry, the AppStream file, the manual pages and
# the package.
PACKAGING_PACKAGES := dpkg-dev file desktop-file-utils appstream man-db lintian
DEBIAN_PACKAGES := cmake make g++ clang clang-format libsdl2-dev libpng-dev libgtest-dev \
                   libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-apps \
                   $(PACKAGING_PACKAGES)
# Only the picture program needs these.
PICTURE_PACKAGES := python3 python3-pil python3-numpy fonts-junicode
# The web page: the compiler (with its prebuilt libraries) and the browser its test plays in.
WEB_PACKAGES := emscripten chromium
WEB_PORT ?= 8000
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Tests at once. Many tests wait on a window, a browser or a clock, and twice the processors
# would take 6 minutes where one a processor takes 8, but the Xvfb tests are not yet sure to
# start side by side so (one failed to reach its display in one run of two at 4 at once).
TEST_JOBS ?= $(JOBS)
FUZZ_SECONDS ?= 60
# ON turns every compiler warning into an error (the CI build).
WERROR ?= OFF
# The game's own builds (run, install, package) get a Debian package's hardening flags from
# dpkg-buildflags; the test, bench, sanitizer and fuzz builds do not.
HARDENING := -DRUNEWARD_HARDENING=ON
# make soak: minutes, first seed, events per seed and further monkey options (for example
# SOAK_FLAGS="--skip-known quit-keeps-game" while a known fault is being mended).
MINUTES ?= 10
SEED ?= 1
SOAK_EVENTS ?= 3000
SOAK_FLAGS ?=

BUILD_RUN   := build/run
BUILD_TEST  := build/test
BUILD_BENCH := build/bench
BUILD_FUZZ  := build/fuzz
BUILD_SOAK  := build/soak
BUILD_PACKAGE := build/package
BUILD_WEB := build/web
BUILD_WEB_THREADS := build/web-threads
# emcc finds its JavaScript modules through NODE_PATH on Debian.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
# make install: where the game goes; DESTDIR, when given, is put before every path.
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps picture-deps web-deps install-packages run build test bench fuzz soak pictures \
        format clean install package web web-page web-serve web-bench

all: build

# Installs the Debian packages the project needs that this machine lacks.
deps:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(DEBIAN_PACKAGES)"

picture-deps:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(PICTURE_PACKAGES)"

web-deps:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(WEB_PACKAGES)"

install-packages:
	@missing=""; for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    $$SUDO apt-get install -y -q --no-install-recommends $$missing \
	      || { $$SUDO apt-get update -q && $$SUDO apt-get install -y -q --no-install-recommends $$missing; }; \
	fi

build: deps
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNEWARD_TESTS=OFF $(HARDENING)
	cmake --build $(BUILD_RUN) -j $(JOBS)

run: build
	cd $(BUILD_RUN)/bin && ./runeward

# The web page is built too (with rsys/ of this build), for the test that plays it in Chromium.
test: deps web-deps
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DRUNEWARD_SANITIZE=ON \
	    -DRUNEWARD_WERROR=$(WERROR) -DRUNEWARD_WEB_PAGE=$(CURDIR)/$(BUILD_WEB)/page
	cmake --build $(BUILD_TEST) -j $(JOBS)
	@$(MAKE) --no-print-directory web-page RSYS=$(CURDIR)/$(BUILD_TEST)/bin/rsys
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(TEST_JOBS)

# The game as a web page. rsys/ comes from a native build: the web build cannot run its tools.
web: deps web-deps
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNEWARD_TESTS=OFF $(HARDENING)
	cmake --build $(BUILD_RUN) -j $(JOBS) --target rsys
	@$(MAKE) --no-print-directory web-page RSYS=$(CURDIR)/$(BUILD_RUN)/bin/rsys

# The page alone, with rsys/ from RSYS (what web and test use).
# The program is built twice: in a thread of its own (BUILD_WEB_THREADS, for a cross-origin
# isolated page), and giving the browser its turn (BUILD_WEB, for any host), whose page has both.
web-page:
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(BUILD_WEB_THREADS) -DCMAKE_BUILD_TYPE=Release \
	    -DRUNEWARD_WEB_RSYS=$(RSYS) -DRUNEWARD_WERROR=$(WERROR) -DRUNEWARD_WEB_THREADS=ON
	$(EMSCRIPTEN_ENV) cmake --build $(BUILD_WEB_THREADS) -j $(JOBS)
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(BUILD_WEB) -DCMAKE_BUILD_TYPE=Release \
	    -DRUNEWARD_WEB_RSYS=$(RSYS) -DRUNEWARD_WERROR=$(WERROR) \
	    -DRUNEWARD_WEB_THREADED_PROGRAM=$(CURDIR)/$(BUILD_WEB_THREADS)/program
	$(EMSCRIPTEN_ENV) cmake --build $(BUILD_WEB) -j $(JOBS)
	@cd $(BUILD_WEB)/page && for f in index.html runeward-page.js runeward.js runeward.wasm runeward.data.gz \
	    runeward-mt.js runeward-mt.wasm runeward-mt.worker.js \
	    service-worker.js manifest.webmanifest runeward-32.png runeward-192.png runeward-512.png; do \
	    printf "  %-20s %8d bytes, %7d compressed\n" $$f $$(wc -c < $$f) $$(gzip -9c $$f | wc -c); \
	done

web-serve: web
	node tools/web/serve.mjs $(BUILD_WEB)/page $(WEB_PORT)

# The page's measures in headless Chromium, against the optimised native build's bench.
web-bench: web-deps
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DRUNEWARD_TESTS=OFF -DRUNEWARD_BENCH=ON
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target runeward-tool rsys
	@$(MAKE) --no-print-directory web-page RSYS=$(CURDIR)/$(BUILD_BENCH)/bin/rsys
	node --experimental-websocket bench/web/web_measures.mjs --page $(BUILD_WEB)/page \
	    --tool $(BUILD_BENCH)/bin/runeward-tool --signature tests/ai/bench_signature.txt

bench: deps
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DRUNEWARD_TESTS=OFF -DRUNEWARD_BENCH=ON
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	cd $(BUILD_BENCH)/bin && ./runeward-tool bench --check $(CURDIR)/tests/ai/bench_signature.txt
	cd $(BUILD_BENCH)/bin && ./runeward-tool strong-bench --depth 5 \
	    --check $(CURDIR)/tests/ai/strong_bench_signature.txt
	cd $(BUILD_BENCH)/bin && for b in ./runeward-bench-*; do \
	    if [ -x "$$b" ]; then "$$b" || exit 1; fi; \
	done
	@# The game's input check in a real window (Xvfb where there is no display): its cost, how
	@# soon a key pauses a search, and the processor time of the game waiting for the player.
	cd $(BUILD_BENCH)/bin && XRUN=""; [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null && XRUN="xvfb-run -a"; \
	    $$XRUN ./runeward-tool bench --input-check && $$XRUN ./runeward-tool pause-latency
	bench/idle_cpu.sh $(CURDIR)/$(BUILD_BENCH)/bin/runeward $(CURDIR)/$(BUILD_BENCH)/bin/rsys \
	    $(CURDIR)/$(BUILD_BENCH)/idle-cpu

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DRUNEWARD_TESTS=OFF -DRUNEWARD_FUZZ=ON -DRUNEWARD_SDL=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	cd $(BUILD_FUZZ)/bin && for f in ./fuzz-*; do \
	    name=$${f#./fuzz-}; work=../fuzz-work/$$name; mkdir -p $$work; \
	    echo "Fuzzing $$name for $(FUZZ_SECONDS) s"; \
	    "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$$work/ \
	        $$work $(CURDIR)/tests/fuzz/corpus/$$name || exit 1; \
	done

# The game, the tool, the data files, the menu entry, the icons, the AppStream file and the manual
# pages, installed as `cmake --install` puts them (the programs stripped).
install: deps
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNEWARD_TESTS=OFF \
	    -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(HARDENING)
	cmake --build $(BUILD_RUN) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_RUN) --strip

# The Debian package of an optimised build, installed under /usr, its run-time dependencies
# found by dpkg-shlibdeps.
package: deps
	cmake -S . -B $(BUILD_PACKAGE) -DCMAKE_BUILD_TYPE=Release -DRUNEWARD_TESTS=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr $(HARDENING)
	cmake --build $(BUILD_PACKAGE) -j $(JOBS)
	cd $(BUILD_PACKAGE) && cpack -G DEB -B $(CURDIR)/$(BUILD_PACKAGE)
	@ls $(BUILD_PACKAGE)/runeward_*.deb

# The random-input tester on an optimised build with the sanitizers, seed after seed.
soak: deps
	cmake -S . -B $(BUILD_SOAK) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNEWARD_SANITIZE=ON \
	    -DRUNEWARD_TESTS=OFF -DRUNEWARD_SDL=OFF -DRUNEWARD_WERROR=$(WERROR)
	cmake --build $(BUILD_SOAK) -j $(JOBS) --target runeward-tool rsys
	cd $(BUILD_SOAK)/bin && ./runeward-tool monkey --seed $(SEED) --events $(SOAK_EVENTS) \
	    --minutes $(MINUTES) --shots $(CURDIR)/$(BUILD_SOAK)/failures $(SOAK_FLAGS)

# Draws every picture again from the picture program; running it twice gives the same files.
pictures: picture-deps
	/usr/bin/python3 assets/pictures/draw_pictures.py

CXX_SOURCES = find src tools tests bench -name '*.cpp' -o -name '*.h'

format:
	$(CXX_SOURCES) | xargs clang-format -i

# Fails when a C++ source is not formatted as .clang-format says.
format-check: deps
	$(CXX_SOURCES) | xargs clang-format --dry-run --Werror
	@echo "Every C++ source is formatted."

clean:
	rm -rf build
