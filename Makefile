# A thin front over CMake. `make test` and `make run` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DGPA_WERROR=ON
endif

.PHONY: all deps configure build test run bench package fuzz sanitize clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	./$(BUILD)/app/gpa-calculator

bench: build
	./$(BUILD)/bench/engine/engine_bench
	./$(BUILD)/bench/startup/startup_bench
	./$(BUILD)/bench/startup/startup_phases
	/usr/bin/python3 bench/cli/cli_bench.py $(BUILD)

sanitize: deps
	bash scripts/sanitize.sh build-asan

fuzz: deps
	bash scripts/fuzz.sh

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
