# Front door: `make run` and `make test` do all set-up on a fresh Debian.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
# Warnings as errors: on in the builds of `make test` (and CI), off for a
# plain `make build`.
WERROR     ?= OFF

.PHONY: all deps configure build run test test-asan test-fuzz bench install clean

PREFIX ?= /usr/local

all: build

deps:
	@./tools/install-deps.sh

# A short build log: no per-file rule messages and no "Entering directory"
# lines; the compiler's warnings and errors still show.
QUIET_CMAKE = -DCMAKE_RULE_MESSAGES=OFF -DCMAKE_TARGET_MESSAGES=OFF
QUIET_BUILD = -- --no-print-directory -s

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORMU_WERROR=$(WERROR) $(QUIET_CMAKE) >/dev/null

build: configure
	@echo "Building $(BUILD)/ ..."
	@cmake --build $(BUILD) -j$(JOBS) $(QUIET_BUILD)

# ormu on the bundled demo pack once it exists; the virtual PC's own demo before.
run: build
	@if [ -x $(BUILD)/ormu ]; then cd data/demo && ../../$(BUILD)/ormu; \
	else $(BUILD)/pc/demo/vpcdemo; fi

# The plain build, the sanitizer build and the fuzz targets, warnings as
# errors in each.
test:
	@$(MAKE) --no-print-directory build WERROR=ON
	@echo "Testing $(BUILD)/ ..."
	@./tools/run-tests.sh $(BUILD)
	@$(MAKE) --no-print-directory test-asan WERROR=ON
	@$(MAKE) --no-print-directory test-fuzz WERROR=ON

# Leak detection is on: a test that leaks fails.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORMU_SANITIZE=ON -DORMU_WERROR=$(WERROR) $(QUIET_CMAKE) >/dev/null
	@echo "Building $(ASAN_BUILD)/ (AddressSanitizer + UndefinedBehaviorSanitizer) ..."
	@cmake --build $(ASAN_BUILD) -j$(JOBS) $(QUIET_BUILD)
	@echo "Testing $(ASAN_BUILD)/ ..."
	@ASAN_OPTIONS=detect_leaks=1 ./tools/run-tests.sh $(ASAN_BUILD)

# The libFuzzer targets (clang, installed for this step only), each run
# briefly from its seed corpus: the *_smoke tests of the fuzz build.
test-fuzz:
	@./tools/install-deps.sh clang libclang-rt-14-dev
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORMU_FUZZ=ON \
	  -DORMU_WERROR=$(WERROR) $(QUIET_CMAKE) >/dev/null
	@echo "Building the fuzz targets in $(FUZZ_BUILD)/ ..."
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets $(QUIET_BUILD)
	@echo "Running each fuzz target over its seeds ..."
	@./tools/run-tests.sh $(FUZZ_BUILD) -R '_smoke$$'


# xmp is the module row's yardstick (bench/table): installed for the
# benchmarks only, never needed by the build or the tests.
bench: build
	@./tools/install-deps.sh xmp
	@for b in $(BUILD)/bench/*/*_bench; do [ -x $$b ] && $$b; done; true

# The programs, ormu-render's man page, thumbnailer entry and art types.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
