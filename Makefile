# The two everyday commands: `make run` and `make test`.
DIR ?= demo
PREFIX ?= /usr/local
BUILD ?= build
JOBS ?= $(shell nproc)
# make fuzz: seconds per target, the targets, and the sanitizers (a long run
# for many executions may leave out address, or all with SANITIZERS=).
SECONDS ?= 60
FUZZERS ?= key_decoder screen_writer records save_name
SANITIZERS ?= address,undefined
# make soak: random keys over the whole program, and the seed of the first run.
KEYS ?= 1000000
SEED ?= 1

.PHONY: run test test-sanitize bench screenshots install build clean fuzz soak coverage lint format-check windows \
  test-windows

run: build
	mkdir -p "$(DIR)"
	cd "$(DIR)" && exec "$(CURDIR)/$(BUILD)/keytune"

build:
	scripts/bootstrap.sh build
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test:
	scripts/bootstrap.sh test
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEYTUNE_TESTS=ON
	cmake --build $(BUILD)-test -j $(JOBS)
	cd $(BUILD)-test && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	scripts/bootstrap.sh test
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEYTUNE_TESTS=ON -DKEYTUNE_SANITIZE=ON
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

bench:
	scripts/bootstrap.sh test
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEYTUNE_BENCHMARKS=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	$(BUILD)-bench/bench/keytune_bench

# The pictures of the screens in docs/screens, taken from the real program.
screenshots:
	scripts/bootstrap.sh test
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEYTUNE_TESTS=ON
	cmake --build $(BUILD)-test -j $(JOBS) --target keytune_screenshots
	$(BUILD)-test/tests/keytune_screenshots docs/screens

# The fuzz targets, built with clang and libFuzzer, each run for SECONDS.
fuzz:
	scripts/bootstrap.sh fuzz
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKEYTUNE_FUZZ=ON -DKEYTUNE_SANITIZE=$(if $(SANITIZERS),ON,OFF) -DKEYTUNE_SANITIZERS=$(SANITIZERS)
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target keytune_fuzzers
	scripts/run_fuzzers.sh $(BUILD)-fuzz $(SECONDS) $(FUZZERS)

# KEYS random keys over the whole program, in the test build.
soak:
	scripts/bootstrap.sh test
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEYTUNE_TESTS=ON
	cmake --build $(BUILD)-test -j $(JOBS) --target keytune_soak
	$(BUILD)-test/tests/soak/keytune_soak --keys $(KEYS) --seed $(SEED)

# Line coverage of src/ from the soak (KEYS keys) and the fuzz targets'
# inputs, in a clang build with source-based coverage.
coverage:
	scripts/bootstrap.sh test
	scripts/bootstrap.sh fuzz
	cmake -S . -B $(BUILD)-coverage -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DKEYTUNE_TESTS=ON -DKEYTUNE_COVERAGE=ON
	cmake --build $(BUILD)-coverage -j $(JOBS) --target keytune_fuzzers keytune_soak
	scripts/coverage.sh $(BUILD)-coverage $(KEYS) $(BUILD)-fuzz

# The layout of every source file, then clang-tidy's checks over src/, on
# the compile commands of the test build.
lint:
	scripts/bootstrap.sh lint
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEYTUNE_TESTS=ON
	scripts/lint.sh $(BUILD)-test

# The layout alone, as CI checks it first.
format-check:
	scripts/bootstrap.sh lint
	scripts/lint.sh --format

# keytune.exe and tgmtool.exe for 64-bit Windows, cross-built with mingw-w64.
WINDOWS_CONFIGURE = cmake -S . -B $(BUILD)-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release

windows:
	scripts/bootstrap.sh windows
	$(WINDOWS_CONFIGURE) -DKEYTUNE_TESTS=OFF
	cmake --build $(BUILD)-windows -j $(JOBS)

# The same build with its tests, run under wine, and the two programs driven
# under wine from the Linux test build.
test-windows:
	scripts/bootstrap.sh test-windows
	$(WINDOWS_CONFIGURE) -DKEYTUNE_TESTS=ON
	cmake --build $(BUILD)-windows -j $(JOBS)
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEYTUNE_TESTS=ON
	cmake --build $(BUILD)-test -j $(JOBS) --target keytune_wine_e2e
	scripts/test_windows.sh $(BUILD)-windows $(BUILD)-test

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BUILD)-test $(BUILD)-asan $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-coverage $(BUILD)-windows
