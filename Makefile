# The two commands of the README, and the rest of the project's chores.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
SETUP_STAMP := $(BUILD)/.setup-done

.PHONY: all setup configure build play test bench screenshots test-sanitize fuzz soak format \
	format-check clean \
	web test-web web-screenshots bench-web

all: build

$(SETUP_STAMP): tools/setup
	@tools/setup
	@mkdir -p $(BUILD) && touch $@

setup: $(SETUP_STAMP)

configure: $(SETUP_STAMP)
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game: the tests and benchmarks are built by make test and make bench.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target breachpoint
	$(BUILD)/bin/breachpoint $(ARGS)

# Every header compiled on its own with only the include roots of its library and the ones below
# it: an include of a higher layer, or a header that leans on what its includer brought, fails.
LAYERS_CHECK ?= 1

test: build
	$(if $(filter 1,$(LAYERS_CHECK)),@cmake --build $(BUILD) -j $(JOBS) --target all_verify_interface_header_sets)
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 600

bench: build
	tools/bench $(BUILD)

screenshots: build
	tools/screenshots $(BUILD)

test-sanitize:
	$(MAKE) test BUILD=build-sanitize LAYERS_CHECK=0 CMAKE_FLAGS="-DBP_SANITIZE=ON -DBP_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo"

# The web build (WebAssembly + WebGL 2): the site in $(WEB_BUILD)/site. Bullet and Recast come
# from BP_THIRDPARTY_DIR when set, else from their pinned upstream archives (both checked).
WEB_BUILD ?= build-web
export NODE_PATH := $(if $(NODE_PATH),$(NODE_PATH):,)/usr/share/nodejs

web:
	@tools/setup-web
	@tools/web-thirdparty $(WEB_BUILD)/thirdparty
	@emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)

# The site in headless chromium at a phone's size, with touch.
test-web: web
	node --experimental-websocket tools/test-web.mjs $(WEB_BUILD)/site

# The web build's render benchmark in headless chromium and the site's size: the web section
# of docs/performance.md.
bench-web: web
	node --experimental-websocket tools/bench-web.mjs $(WEB_BUILD)

web-screenshots: web
	node --experimental-websocket tools/test-web.mjs $(WEB_BUILD)/site --screenshots docs/screenshots

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := fuzz_map_loader fuzz_data_tables fuzz_prefs_list_int fuzz_prefs_load fuzz_remote_config \
	fuzz_input_action_map fuzz_command_line

fuzz: $(SETUP_STAMP)
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DBP_FUZZ=ON -DBP_BUILD_TESTS=OFF \
		-DBP_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) tools/fuzz $(FUZZ_BUILD)

# Long autoplay runs (100 missions on each of seeds 1 to 8, 50 kills); not part of make test.
soak: build
	SOAK_JOBS=$(JOBS) tools/soak $(BUILD)

# Every tracked C++ source formatted in place with .clang-format.
format: $(SETUP_STAMP)
	@git ls-files -z '*.h' '*.cpp' | xargs -0 -r clang-format -i

# Fails, listing the tracked C++ sources that differ from what .clang-format gives (make format
# fixes them). Other clang-format errors are passed on as they are, never read as drift.
format-check: $(SETUP_STAMP)
	@set -e; list=$$(mktemp); log=$$(mktemp); trap 'rm -f "$$list" "$$log"' EXIT; \
	git ls-files -z '*.h' '*.cpp' > "$$list"; \
	count=$$(tr -cd '\000' < "$$list" | wc -c); \
	if [ "$$count" -eq 0 ]; then echo "format-check: no tracked C++ sources" >&2; exit 1; fi; \
	if xargs -0 clang-format --dry-run --Werror < "$$list" 2> "$$log"; then \
		echo "format-check: all $$count files match .clang-format"; exit 0; \
	fi; \
	awk 'skip > 0 { skip--; next } /: error: code should be clang-formatted/ { skip = 2; next } \
		{ print }' "$$log" >&2; \
	drift=$$(sed -n 's/:[0-9]*:[0-9]*: error: code should be clang-formatted.*//p' "$$log" | sort -u); \
	if [ -n "$$drift" ]; then \
		echo "$$drift"; \
		echo "format-check: $$(echo "$$drift" | wc -l) of $$count files differ from .clang-format;" \
			"make format fixes them" >&2; \
	fi; \
	exit 1

clean:
	rm -rf $(BUILD)
