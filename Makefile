BUILD ?= build
JOBS  ?= $(shell nproc)
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all build run package test bench clean

all: build

# The viewer alone, with what building and running it need. A tree set up for the tests
# stays so.
build:
	@scripts/install-deps run
	@test -f $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target kitob

run: build
	$(BUILD)/kitob

package: build
	@scripts/install-deps package
	cd $(BUILD) && cpack

# Everything, with what the tests and the benchmark need besides.
tests-built:
	@scripts/install-deps test
	@grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)

test: tests-built
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: tests-built
	$(BUILD)/bench/run-bench

clean:
	rm -rf $(BUILD)
