# A thin front over CMake. `make test` and `make run` install what is missing first.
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

.PHONY: all deps configure build test run bench package fuzz sanitize format format-check clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@bash scripts/configure.sh $(BUILD) $(CMAKE_FLAGS)

build: configure
	@$(call quiet_build)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Builds only the program, not the tests.
run: configure
	@$(call quiet_build,--target gpa-calculator)
	@./$(BUILD)/app/gpa-calculator

bench: build
	./$(BUILD)/bench/engine/engine_bench
	./$(BUILD)/bench/startup/startup_bench
	./$(BUILD)/bench/startup/startup_phases
	/usr/bin/python3 bench/cli/cli_bench.py $(BUILD)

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
