# Front door: `make run` and `make test` do all set-up on a fresh Debian.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build run test test-asan bench clean

all: build

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# ormu on the bundled demo pack once it exists; the virtual PC's own demo before.
run: build
	@if [ -x $(BUILD)/ormu ]; then cd data/demo && ../../$(BUILD)/ormu; \
	else $(BUILD)/pc/demo/vpcdemo; fi

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory test-asan

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORMU_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/bench/*/*_bench; do [ -x $$b ] && $$b; done; true

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
