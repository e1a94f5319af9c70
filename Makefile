# `make run` sets up what is missing, builds the game and starts it in play/
# (`make run ARGS=--career`, or `make career`, starts the career rules).
# `make test` builds and runs every test; `make golden` rewrites the golden transcripts.
PACKAGES := g++ cmake make libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
BUILD    ?= build
PLAY     ?= play
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# What `make run` needs: the game and its content database, nothing else.
RUN_TARGETS := varkanthorium content_db

MAKEFLAGS += --no-print-directory

ifeq ($(SANITIZE),1)
BUILD      := build-sanitize
CMAKE_OPTS += -DVK_SANITIZE=ON
# The sanitized build is made with clang++ where it is installed and can
# link a sanitized program, so the tests pass the code of two compilers:
# the normal build's g++ and this one. Otherwise g++ builds it too. A
# folder keeps the compiler it was first configured with.
SANITIZE_CXX := $(shell command -v clang++ >/dev/null 2>&1 && \
  echo 'int main() { return 0; }' | clang++ -x c++ -fsanitize=address,undefined -o /dev/null - >/dev/null 2>&1 && \
  echo clang++)
CONFIGURE_ENV := $(if $(SANITIZE_CXX),CXX=$(SANITIZE_CXX))
endif
# Warnings are errors with g++ 12 and clang 14 (see CMakeLists.txt);
# `WERROR=1` makes them errors with any compiler (CI), `WERROR=0` with none.
ifeq ($(WERROR),1)
CMAKE_OPTS += -DVK_WERROR=ON
endif
ifeq ($(WERROR),0)
CMAKE_OPTS += -DVK_WERROR=OFF
endif

.PHONY: all deps test-tools configure build run career test golden bench install package fuzz clean

all: build

# Installs what is missing of $(1) with apt-get when run as root; otherwise
# names the packages and the command that installs them, and stops.
define install_missing
	@missing=""; for p in $(1); do \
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
endef

deps:
	$(call install_missing,$(PACKAGES))

# Tools some tests need and skip without: tmux (the real-terminal test),
# lintian (the package test) and groff (the manual page test), and clang with
# its sanitizer runtime, which builds the sanitized suite (g++ does without
# it). CI installs them; `make test` runs without them.
TEST_TOOLS := tmux lintian groff-base clang libclang-rt-dev
test-tools:
	$(call install_missing,$(TEST_TOOLS))

configure: deps
	@$(CONFIGURE_ENV) cmake -S . -B $(BUILD) $(CMAKE_OPTS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The build's output goes to a log, shown only when the build fails, so the
# start menu is the first thing on the screen. The one line that says a
# build is running is erased again on a terminal.
run: configure
	@if [ -t 2 ]; then printf 'Building the game (log: %s)...' "$(BUILD)/run-build.log" >&2; fi
	@if ! cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS) >$(BUILD)/run-build.log 2>&1; then \
	  [ -t 2 ] && echo >&2; cat $(BUILD)/run-build.log >&2; \
	  echo "make run: the build failed; the log is $(BUILD)/run-build.log" >&2; exit 1; \
	fi
	@if [ -t 2 ]; then if [ "$${TERM:-dumb}" = dumb ]; then echo >&2; else printf '\r\033[K' >&2; fi; fi
	@mkdir -p $(PLAY)
	@cp -f $(BUILD)/vkDatabase.sqlite $(PLAY)/vkDatabase.sqlite
	@cd $(PLAY) && $(abspath $(BUILD))/varkanthorium $(ARGS)

# `make career` is `make run ARGS=--career`: a new game under the career rules.
career:
	@$(MAKE) run ARGS=--career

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

# The package needs the game, its content and the compressed documents only.
package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS) package_documents
	@cd $(BUILD) && cpack -G DEB

# A long fuzz round: libFuzzer where clang has it, starting from the golden
# sessions' inputs so it reaches the deep menus early; otherwise the test
# suite's fuzz shards on every core with as many inputs as fit in
# FUZZ_SECONDS. Failing inputs land in tests/fuzz/regressions/.
FUZZ_SECONDS ?= 600
# Then a round of hostile files: the content database and a save changed as
# a broken disk or a hostile editor changes them, each played (a failing
# change is kept in tests/fuzz/regressions/ as a .recipe file).
HOSTILE_SECONDS ?= 120
fuzz: deps
	@if command -v clang++ >/dev/null && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long){return 0;}' \
	     | clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then \
	  CXX=clang++ cmake -S . -B build-fuzz -DVK_LIBFUZZER=ON -DVK_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null && \
	  cmake --build build-fuzz -j $(JOBS) --target vk_fuzz && \
	  mkdir -p build-fuzz/corpus build-fuzz/seeds build-fuzz/corpus-career build-fuzz/seeds-career && \
	  cp -f tests/golden/*.input build-fuzz/seeds/ && rm -f build-fuzz/seeds/career_* && \
	  cp -f tests/golden/career_*.input build-fuzz/seeds-career/ && \
	  { build-fuzz/vk_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=20 \
	      -artifact_prefix=tests/fuzz/regressions/ build-fuzz/corpus build-fuzz/seeds tests/fuzz/regressions & \
	    VK_FUZZ_RULES=career build-fuzz/vk_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=20 \
	      -artifact_prefix=tests/fuzz/regressions/career- build-fuzz/corpus-career build-fuzz/seeds-career; \
	    career=$$?; wait $$! ; written=$$?; [ $$written -eq 0 ] && [ $$career -eq 0 ]; }; \
	else \
	  $(MAKE) build && tests/fuzz/long_round.sh $(BUILD)/vk_tests $(FUZZ_SECONDS) $(JOBS); \
	fi
	@$(MAKE) build && echo "hostile files: changed content databases and saves for $(HOSTILE_SECONDS) s" && \
	  VK_HOSTILE_SECONDS=$(HOSTILE_SECONDS) $(BUILD)/vk_tests --gtest_filter='HostileFile*' --gtest_brief=1

clean:
	@rm -rf build build-sanitize build-fuzz
