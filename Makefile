# The two everyday commands: `make run` and `make test`.
DIR ?= demo
PREFIX ?= /usr/local
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test test-sanitize bench screenshots install build clean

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

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BUILD)-test $(BUILD)-asan $(BUILD)-bench
