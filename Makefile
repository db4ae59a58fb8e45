# A thin front over CMake. `make test` and `make run` install what is missing first: `make run`
# only what building and running the program need, everything else what the tests need too.
# The build tree is configured once (with Ninja) and then only rebuilt; the build prints
# compiler output (warnings, errors) but neither progress lines nor "no work to do".
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DGPA_WERROR=ON
endif
quiet_build = cmake --build $(BUILD) -j $(JOBS) $(1) -- --quiet | { grep -v '^ninja: no work to do\.$$' || true; }

# `make stress RUNS=n` runs the whole suite n times beside a CPU hog.
RUNS ?= 20

.PHONY: all deps deps-run configure build test stress run bench package fuzz sanitize format \
	format-check clean

all: build

deps:
	@bash scripts/install-deps.sh all

deps-run:
	@bash scripts/install-deps.sh run

configure: deps
	@bash scripts/configure.sh $(BUILD) -DBUILD_TESTING=ON -DGPA_BUILD_BENCH=ON $(CMAKE_FLAGS)

build: configure
	@$(call quiet_build)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Builds only the program, not the tests. A tree not configured yet is configured without the
# tests and benchmarks, whose packages `make run` does not install; `make test` turns them on.
run: deps-run
	@[[ -f $(BUILD)/build.ninja ]] || \
	  bash scripts/configure.sh $(BUILD) -DBUILD_TESTING=OFF -DGPA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@$(call quiet_build,--target gpa-calculator)
	@./$(BUILD)/app/gpa-calculator

# Prints each run's failures and a summary of them all.
stress: build
	bash scripts/stress.sh $(BUILD) $(RUNS)

bench: build
	./$(BUILD)/bench/engine/engine_bench
	./$(BUILD)/bench/startup/startup_bench
	./$(BUILD)/bench/startup/startup_phases
	/usr/bin/python3 bench/cli/cli_bench.py $(BUILD)
	/usr/bin/python3 bench/cli/xlsx_bench.py $(BUILD)

sanitize: deps
	bash scripts/sanitize.sh build-asan

fuzz: deps
	bash scripts/fuzz.sh

# Every tracked C++ file against .clang-format: `format-check` names those that differ, `format`
# rewrites them.
format-check: deps
	@bash scripts/check-format.sh

format: deps
	@bash scripts/check-format.sh --fix

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
