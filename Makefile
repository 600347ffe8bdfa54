# Tavrin: the two everyday commands are `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
SANITIZE ?= ON

.PHONY: all deps build run test bench deb deb-test format clean

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTAVRIN_BUILD_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Starts the workbench; without a display it says so and runs the batch tool on the example.
run: build
	./scripts/run.sh $(BUILD_DIR)/bin

# Tests run on a sanitizer build (address + undefined) of their own, so that memory faults fail.
test: deps
	cmake -S . -B $(BUILD_DIR)-test -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=$(SANITIZE)
	cmake --build $(BUILD_DIR)-test -j $(JOBS)
	cd $(BUILD_DIR)-test && ctest --output-on-failure -j $(JOBS)

# The Debian package tavrin_<version>_<arch>.deb, made by CPack from the release build.
deb: build
	rm -f $(BUILD_DIR)/tavrin_*.deb
	cd $(BUILD_DIR) && cpack -G DEB

# Unpacks that package into a scratch folder and runs the installed programs from there.
deb-test: deb
	./packaging/deb-test.sh $(BUILD_DIR)/tavrin_*.deb

bench: deps
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_BENCH=ON -DTAVRIN_BUILD_TESTS=OFF
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	./scripts/bench.sh $(BUILD_DIR)-bench/bench/bin

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-test $(BUILD_DIR)-bench
