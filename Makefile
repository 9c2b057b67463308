# Two commands: `make play` and `make test`. Both install what is missing, configure and build (`make play`
# only the game, `make test` everything).
BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
ARGS       ?= --scene 'RuvorIzaz (Simple)'

.PHONY: deps configure build play test test-asan bench clean

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game and what it links: the tests and benchmarks are built by `make test` and `make bench`.
play: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target ruvor
	$(BUILD)/game/ruvor $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

test-asan: deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRUVOR_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in $(BUILD)/*/*_bench; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
