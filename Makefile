BUILD ?= build
SANITIZED_BUILD ?= build-asan
JOBS  ?= $(shell nproc)
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The tests that also run under the sanitizers; the window tests do not.
SANITIZED_TESTS = unit_tests archive_reader_test book_test book_walk_test bookroom_test bookserver_test checker_test page_policy_test book_search_test book_font_search_test
# Any report fails the run. GLib's slice allocator would hide blocks from
# the leak checker.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  G_SLICE=always-malloc G_DEBUG=gc-friendly

.PHONY: all build run package tests-configured tests-built test test-sanitized soak bench fuzz format-check format clean

all: build

# The viewer and the book's check, with what building and running them need. A tree set up for the tests
# stays so.
build:
	@scripts/install-deps run
	@test -f $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target kitob kitob-tekshir

run: build
	$(BUILD)/kitob

package: build
	@scripts/install-deps package
	cd $(BUILD) && cpack

# Everything, with what the tests and the benchmark need besides.
tests-configured:
	@scripts/install-deps test
	@grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DBUILD_TESTING=ON

tests-built: tests-configured
	cmake --build $(BUILD) -j $(JOBS)

# A window test that fails is run once more before it fails the run: a few of them still lose
# a race now and then on a busy machine (each is named on its issue), and one such loss must
# not hold every other change back. A test that fails twice fails the run.
test: tests-built test-sanitized
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

# Test discovery runs the test programs while building, so they get the
# sanitizers' settings there too.
test-sanitized:
	@scripts/install-deps test
	@test -f $(SANITIZED_BUILD)/CMakeCache.txt || cmake -S . -B $(SANITIZED_BUILD) -C cmake/sanitizers.cmake
# Configured before the build is asked for a target that a change since the last build added:
# the build only configures anew after it has looked the targets up.
	@cmake $(SANITIZED_BUILD) >/dev/null
	$(SANITIZER_ENV) cmake --build $(SANITIZED_BUILD) -j $(JOBS) --target $(SANITIZED_TESTS)
	cd $(SANITIZED_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -L 'unit|archive|book|checker|policy|search' -LE window

# The long run of the soak test; make test runs a short one.
soak: tests-built
	cd $(BUILD) && KITOB_SOAK_COMMANDS=$${KITOB_SOAK_COMMANDS:-20000} ctest -L soak --output-on-failure --timeout 7200

bench: tests-built
	$(BUILD)/bench/run-bench
	$(BUILD)/bench/search/search-bench
	$(BUILD)/bench/user_agent/user-agent-bench
	$(BUILD)/bench/film-memory

# Every fuzzer at once for FUZZ_SECONDS, each from a fresh seed; what fails lands in the fuzzer's
# found/ folder, to be committed as a case make test replays.
FUZZ_SECONDS ?= 600
fuzz: tests-configured
	FUZZ_SECONDS=$(FUZZ_SECONDS) cmake --build $(BUILD) -j $(JOBS) --target fuzz

# The C++ lines changed on this branch (or, on a checkout of its own, in its last commit)
# against .clang-format.
format-check:
	@scripts/install-deps format
	@scripts/format-check

format:
	@scripts/install-deps format
	@scripts/format-check --fix

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD)
