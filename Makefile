# `make run` sets up what is missing, builds and starts the game in play/.
# `make test` builds and runs every test; `make golden` rewrites the golden transcripts.
PACKAGES := g++ cmake make libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
BUILD    ?= build
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

ifeq ($(SANITIZE),1)
BUILD      := build-sanitize
CMAKE_OPTS += -DVK_SANITIZE=ON
endif

.PHONY: all deps configure build run test golden bench install package fuzz clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages:$$missing"; \
	    echo "Install them with: sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_OPTS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p play
	@cp -f $(BUILD)/vkDatabase.sqlite play/vkDatabase.sqlite
	@cd play && ../$(BUILD)/varkanthorium

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Rewrites the golden transcripts in tests/golden/ after an intended change;
# review the result with `git diff tests/golden` before committing it.
golden: build
	@VK_UPDATE_GOLDEN=1 $(BUILD)/vk_tests --gtest_filter='Sessions/GoldenTranscriptTest.*'

bench: build
	@$(BUILD)/vk_bench

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB

# A long fuzz round: libFuzzer where clang has it, otherwise the test suite's
# harness with many more inputs. Failing inputs land in tests/fuzz/regressions/.
FUZZ_SECONDS ?= 600
fuzz: deps
	@if command -v clang++ >/dev/null && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long){return 0;}' \
	     | clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then \
	  CXX=clang++ cmake -S . -B build-fuzz -DVK_LIBFUZZER=ON -DVK_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null && \
	  cmake --build build-fuzz -j $(JOBS) --target vk_fuzz && \
	  mkdir -p build-fuzz/corpus && \
	  build-fuzz/vk_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=20 \
	    -artifact_prefix=tests/fuzz/regressions/ build-fuzz/corpus tests/fuzz/regressions; \
	else \
	  $(MAKE) build && VK_FUZZ_INPUTS_PER_SHARD=20000 $(BUILD)/vk_tests --gtest_filter='Fuzz*'; \
	fi

clean:
	@rm -rf build build-sanitize build-fuzz
