BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all build program run test bench bench-peers install uninstall package fuzz fuzz-build \
        fuzz-replay sanitize clean web serve web-figures FORCE

all: build

# The flags are part of the configuration: when they change (CI's
# -DKALIDOR_WERROR=ON after a plain build), the build folder is configured
# again instead of silently keeping the old ones.
$(BUILD)/cmake-flags: FORCE
	@mkdir -p $(BUILD)
	@printf '%s\n' '$(CMAKE_FLAGS)' | cmp -s - $@ || printf '%s\n' '$(CMAKE_FLAGS)' > $@

$(BUILD)/build.ninja: $(BUILD)/cmake-flags
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD)

# The program alone, without the tests and benchmarks.
program: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target kalidor

run: program
	$(BUILD)/kalidor

PREFIX ?= /usr/local
install: program
	cmake --install $(BUILD) --prefix $(abspath $(PREFIX))

# Takes away what make install wrote into PREFIX from this build folder,
# and the folders it made there that are left empty; builds nothing.
uninstall:
	cmake -DKALIDOR_BUILD=$(abspath $(BUILD)) -DKALIDOR_PREFIX=$(abspath $(PREFIX)) \
	  -P cmake/uninstall.cmake

# A Debian package of the program and its manual page, in $(BUILD).
package: program
	cd $(BUILD) && cpack -G DEB

# kalidor side by side with GNU units, when it is installed.
bench-peers: program
	bench/peers.sh $(BUILD)/kalidor

# With emscripten installed the page is built too, so that the browser test
# (skipped without chromium) sees the page of these sources.
test: build $(if $(shell command -v em++ 2>/dev/null),web)
	cd $(BUILD) && ctest --output-on-failure -j2

bench: build
	$(BUILD)/bench/kalidor_bench

# The libFuzzer targets under ASan and UBSan, each run for FUZZ_TIME seconds
# from its seeds in fuzz/seeds; new corpus entries and crash inputs stay in
# $(FUZZ_BUILD). fuzz-replay runs the seeds (and any corpus) once each.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
FUZZ_FLAGS ?= -timeout=5
FUZZ_TARGETS = dialogue_fuzz number_fuzz key_decoder_fuzz line_editor_fuzz units_fuzz \
  rate_and_temperature_fuzz user_files_fuzz
SANITIZE_BUILD ?= build-sanitize

fuzz-build:
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALIDOR_FUZZ=ON -DKALIDOR_TESTS=OFF -DKALIDOR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target $(FUZZ_TARGETS)

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts/$$t; \
	  dict=fuzz/$${t%_fuzz}.dict; \
	  if [ -f $$dict ]; then dict=-dict=$$dict; else dict=; fi; \
	  echo "== $$t"; \
	  $(FUZZ_BUILD)/fuzz/$$t -max_total_time=$(FUZZ_TIME) $(FUZZ_FLAGS) $$dict \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t/ $(FUZZ_BUILD)/corpus/$$t fuzz/seeds/$$t || exit 1; \
	done

fuzz-replay: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  echo "== $$t"; \
	  $(FUZZ_BUILD)/fuzz/$$t -runs=0 $(FUZZ_FLAGS) $(FUZZ_BUILD)/corpus/$$t fuzz/seeds/$$t \
	    > $(FUZZ_BUILD)/replay-$$t.log 2>&1 || { cat $(FUZZ_BUILD)/replay-$$t.log; exit 1; }; \
	  tail -n 1 $(FUZZ_BUILD)/replay-$$t.log; \
	done

# Every test under ASan and UBSan (clang-14).
sanitize:
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(SANITIZE_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALIDOR_SANITIZE=ON -DKALIDOR_BENCH=OFF
	cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j2

# The page: the program compiled to WebAssembly by Debian's emscripten,
# with its page, script, font, manifest and service worker, in
# $(WEB_BUILD)/site, which holds the page's files and nothing else.
# emscripten is installed when it is missing (and fonttools, which cuts the
# font down to the screen's glyphs); its optimizer needs Debian's node
# modules.
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
WEB_ENV = NODE_PATH=/usr/share/nodejs
SUDO = $(if $(filter 0,$(shell id -u)),,sudo)

$(WEB_BUILD)/cmake-flags: FORCE
	@mkdir -p $(WEB_BUILD)
	@printf '%s\n' '$(CMAKE_FLAGS)' | cmp -s - $@ || printf '%s\n' '$(CMAKE_FLAGS)' > $@

$(WEB_BUILD)/build.ninja: $(WEB_BUILD)/cmake-flags
	@command -v em++ >/dev/null || { $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
	  emscripten fonts-dejavu-core python3-fonttools; }
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DKALIDOR_TESTS=OFF -DKALIDOR_BENCH=OFF $(CMAKE_FLAGS)

web: $(WEB_BUILD)/build.ninja
	$(WEB_ENV) cmake --build $(WEB_BUILD)

# Serves the page's folder on localhost (WEB_PORT, 0 for any free port).
serve:
	@test -f $(WEB_BUILD)/site/index.html || { echo "no page in $(WEB_BUILD)/site: run make web first"; exit 1; }
	python3 page/serve.py $(WEB_BUILD)/site $(WEB_PORT)

# The page's figures in headless Chromium: load to the rate question, bytes
# served, key to echo.
web-figures: web
	bench/web_figures.py --source . --page $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(WEB_BUILD)
