# Tavrin: the two everyday commands are `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
SANITIZE ?= ON
# WERROR=ON makes every compiler warning an error (CI builds so).
WERROR ?= OFF
# BENCH=ON builds the benchmarks with the program (CI does, so that they keep building).
BENCH ?= OFF

.PHONY: all deps build run test tsan bench fuzz deb deb-test screenshots format format-check clean

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTAVRIN_BUILD_TESTS=OFF \
		-DTAVRIN_WERROR=$(WERROR) -DTAVRIN_BUILD_BENCH=$(BENCH)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Starts the workbench; without a display it says so and runs the batch tool on the example.
run: build
	./scripts/run.sh $(BUILD_DIR)/bin

# Tests run on a sanitizer build (address + undefined) of their own, so that memory faults fail.
TEST_CONFIGURE = cmake -S . -B $(BUILD_DIR)-test -DCMAKE_BUILD_TYPE=Debug \
	-DTAVRIN_SANITIZE=$(SANITIZE) -DTAVRIN_WERROR=$(WERROR)
test: deps
	$(TEST_CONFIGURE)
	cmake --build $(BUILD_DIR)-test -j $(JOBS)
	cd $(BUILD_DIR)-test && ctest --output-on-failure -j $(JOBS)

# The Qt tests (the window, its worker thread and the dialogs) on a ThreadSanitizer build of their
# own, as it cannot share one with the address sanitizer: a data race between the worker and the
# window fails the run. Every race of a test is reported before it fails (exitcode, not
# halt_on_error); tests/tsan.supp holds the reports that Qt's uninstrumented libraries cause.
TSAN_TESTS = workbench_tests input_ui_tests lineage_ui_tests recombination_ui_tests \
	convert_ui_tests core_ui_tests explore_ui_tests
tsan: deps
	cmake -S . -B $(BUILD_DIR)-tsan -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=thread \
		-DTAVRIN_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR)-tsan -j $(JOBS) --target $(TSAN_TESTS)
	cd $(BUILD_DIR)-tsan && \
		TSAN_OPTIONS="exitcode=66 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
		ctest -L qt --output-on-failure -j $(JOBS)

# The tests of one subsystem (its folder under tests/, ui/ included): only its test programs and
# what they link are built, then ctest runs the tests labelled with it. make test-lineage, ...
TEST_SUBSYSTEMS = platform core input summary lineage recombination convert explore catalogue batch \
	founderlib diagramlib layers workbench
TEST_SUBSYSTEM_TARGETS = $(addprefix test-,$(TEST_SUBSYSTEMS))
.PHONY: $(TEST_SUBSYSTEM_TARGETS)
$(TEST_SUBSYSTEM_TARGETS): test-%: deps
	$(TEST_CONFIGURE)
	cmake --build $(BUILD_DIR)-test -j $(JOBS) --target tests-$*
	cd $(BUILD_DIR)-test && ctest --output-on-failure -j $(JOBS) -L '^$*$$'

# The Debian package tavrin_<version>_<arch>.deb, made by CPack from the release build.
deb: build
	rm -f $(BUILD_DIR)/tavrin_*.deb
	cd $(BUILD_DIR) && cpack -G DEB

# Unpacks that package into a scratch folder and runs the installed programs from there.
deb-test: deb
	./packaging/deb-test.sh $(BUILD_DIR)/tavrin_*.deb

# The user guide's screenshots (docs/help/images/), taken from the release program on a virtual
# display: scripts/screenshots.sh.
screenshots: build
	./scripts/screenshots.sh $(BUILD_DIR)/bin docs/help/images

bench: deps
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_BENCH=ON -DTAVRIN_BUILD_TESTS=OFF
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	./scripts/bench.sh $(BUILD_DIR)-bench/bench/bin

# The libFuzzer programs (fuzz/), built with clang and both sanitizers, each run FUZZ_SECONDS
# (default 60) in turn; fails when one finds a crash, a leak or a timeout.
FUZZ_SECONDS ?= 60
fuzz:
	./scripts/install-deps.sh fuzz
	cmake -S . -B $(BUILD_DIR)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DTAVRIN_BUILD_FUZZ=ON -DTAVRIN_BUILD_GUI=OFF -DTAVRIN_BUILD_TESTS=OFF \
		-DTAVRIN_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR)-fuzz -j $(JOBS)
	./scripts/fuzz.sh --build-dir $(BUILD_DIR)-fuzz --seconds $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming the files, when any C++ file differs from what `make format` makes of it.
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-test $(BUILD_DIR)-tsan $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz
