# The front door: `make run` starts the game, `make test` runs every test. Both install what
# is missing first.
BUILD ?= build
TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build run test bench asan werror format format-check tidy fuzz soak install clean

deps:
	@bash scripts/install-deps.sh

# UNITY=ON compiles each test program's files in batches: a clean build of the tests takes half
# the time, an edit of one test file recompiles its batch (CI's clean builds use it).
UNITY ?= OFF
configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DTG_UNITY=$(UNITY) $(CMAKE_ARGS) > /dev/null

# BUILD_TARGET builds only one target (make asan builds tg_tests: what the tests need).
BUILD_TARGET ?=
build: configure
	@cmake --build $(BUILD) -j $(JOBS) $(if $(BUILD_TARGET),--target $(BUILD_TARGET))

run: build
	./$(BUILD)/tilegarden $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/install-deps.sh --bench
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# Installs the game, its launcher entry, icons and metainfo under PREFIX (DESTDIR stages it).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

asan:
	$(MAKE) test BUILD=build-asan TYPE=Debug CMAKE_ARGS=-DTG_SANITIZE=ON BUILD_TARGET=tg_tests

# Everything built with warnings as errors, into build-werror/ (CI runs it; make run and make
# test leave a warning a warning).
werror:
	$(MAKE) build BUILD=build-werror CMAKE_ARGS=-DTG_WERROR=ON

# Formatting: every C++ file of these folders as .clang-format lays it out. format-check
# changes nothing and lists the files that differ; format rewrites them.
FORMAT_DIRS = src tests bench fuzz
FORMAT_FILES = $(shell find $(FORMAT_DIRS) -name '*.cpp' -o -name '*.h' | sort)
format-check:
	@bash scripts/install-deps.sh --format
	@bad=$$(clang-format --dry-run $(FORMAT_FILES) 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u); \
	if [ -n "$$bad" ]; then echo "format: laid out otherwise than .clang-format says (make format rewrites them):"; echo "$$bad"; exit 1; fi; \
	echo "format: $(words $(FORMAT_FILES)) files as .clang-format lays them out"
format:
	@bash scripts/install-deps.sh --format
	@clang-format -i $(FORMAT_FILES)

# clang-tidy with the checks of .clang-tidy over every source of src/ (TIDY_FILES picks some),
# from the compile commands of the main build.
TIDY_FILES ?= $(shell find src -name '*.cpp' | sort)
tidy: configure
	@bash scripts/install-deps.sh --tidy
	@bash scripts/run-tidy.sh $(BUILD) $(JOBS) $(TIDY_FILES)

# libFuzzer targets (clang, ASan, UBSan) for the level text, the level-names cache, the
# preferences, the replay reader and the slot-picture reader, each for FUZZ_SECONDS;
# FUZZ_TARGETS picks some of them.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTG_FUZZ=ON -DTG_UNITY=$(UNITY) > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# A long headless soak of the sanitizer build: random play through the menu, the levels and
# their panels, every slot file left checked; then two games and imports on one data folder,
# killed with kill -9 at random for SOAK_CONCURRENCY_SECONDS, every file left checked whole.
# SOAK_SEED replays an earlier soak.
SOAK_FRAMES ?= 100000
SOAK_SEED ?=
SOAK_CONCURRENCY_SECONDS ?= 30
soak:
	@$(MAKE) build BUILD=build-asan TYPE=Debug CMAKE_ARGS=-DTG_SANITIZE=ON
	./build-asan/tilegarden_soak --frames $(SOAK_FRAMES) $(if $(SOAK_SEED),--seed $(SOAK_SEED))
	./build-asan/tilegarden_soak --concurrency $(SOAK_CONCURRENCY_SECONDS) $(if $(SOAK_SEED),--seed $(SOAK_SEED))

clean:
	rm -rf $(BUILD)
