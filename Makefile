# make        build build/korva (neither the tests nor the benchmarks)
# make run    build, prepare run/ with the shipped data files, start KORVA there
# make test   build and run every test; the benchmarks are built too, not run
# make bench  build the benchmarks in build/ and run them
# make fuzz   build the fuzz programs with clang and run each for FUZZ_SECONDS
# make install  build an optimised program in build-release/ and install it,
#               stripped, with its data files, its manual page and its bash
#               completion under PREFIX (default /usr/local; DESTDIR is honoured)
# make readme-examples  run the README's examples and write their real output
#               into README.md (make test checks that they agree)
BUILD         ?= build
RELEASE_BUILD ?= build-release
PREFIX        ?= /usr/local
JOBS          ?= $(shell nproc)
CMAKEFLAGS    ?=
# What building the program needs, and what the tests and benchmarks need besides.
BUILD_PACKAGES := g++ cmake make pkg-config libncurses-dev libcli11-dev nlohmann-json3-dev
BENCH_PACKAGES := libbenchmark-dev
TEST_PACKAGES  := libgtest-dev tmux $(BENCH_PACKAGES)

.PHONY: all deps test-deps bench-deps fuzz-deps run test bench fuzz install readme-examples clean
all: $(BUILD)/korva

# Installs the missing Debian packages of the list when run as root; otherwise
# names the command.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	  else \
	    echo "Missing build packages. Install them with:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi
endef
deps:
	$(call install_missing,$(BUILD_PACKAGES))
test-deps:
	$(call install_missing,$(BUILD_PACKAGES) $(TEST_PACKAGES))
bench-deps:
	$(call install_missing,$(BUILD_PACKAGES) $(BENCH_PACKAGES))

# The first configuration leaves the tests out; `make test` and `make bench`
# switch on what they need in the same tree, and it stays on.
$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF $(CMAKEFLAGS)

$(BUILD)/korva: deps $(BUILD)/CMakeCache.txt FORCE
	$(if $(CMAKEFLAGS),cmake -S . -B $(BUILD) $(CMAKEFLAGS) >/dev/null)
	cmake --build $(BUILD) -j $(JOBS) --target korva

# run/ keeps the user's files: the shipped help file and gas database are
# copied only where missing (the enthalpy data is read from build/data).
run: $(BUILD)/korva
	@mkdir -p run
	@for f in data/KORVA.HLP data/KORVA3.DTA; do [ -e "run/$$(basename $$f)" ] || cp "$$f" run/; done
	@cd run && exec ../$(BUILD)/korva

# A tree of its own, so that the installed program is a Release build whatever
# the development tree holds.
install: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKORVA_BENCH=OFF \
	  $(CMAKEFLAGS) >/dev/null
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target korva korva_completion
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX) --strip

# After a change of the program's figures or messages: the README's examples
# rewritten from what the program now prints (review the diff before a commit).
readme-examples: $(BUILD)/korva
	bash tests/readme_examples.sh --update $(BUILD)/korva

# The whole suite runs twice: a normal build (with the end-to-end runs of the
# real program, and the benchmarks built so that they keep compiling) and a
# build under AddressSanitizer and UBSan. The latter is a Debug build: unoptimised
# it compiles in a third of the time, and the suite still runs in about a minute.
ASAN_BUILD ?= build-asan
test: test-deps
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DKORVA_BENCH=ON $(CMAKEFLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKORVA_SANITIZE=address,undefined -DBUILD_TESTING=ON \
	  -DKORVA_BENCH=OFF -DKORVA_E2E=OFF $(CMAKEFLAGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Each target runs on a scratch corpus in $(FUZZ_BUILD)/corpus/NAME, seeded
# from the committed fuzz/corpus/NAME; what it finds lands in
# $(FUZZ_BUILD)/artifacts/. Add a finding to fuzz/corpus/NAME once it is fixed.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= $(patsubst fuzz/fuzz_%.cpp,%,$(wildcard fuzz/fuzz_*.cpp))
FUZZ_OPTIONS ?= -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
fuzz-deps:
	@command -v clang++ >/dev/null || { \
	  if [ "$$(id -u)" = 0 ]; then apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q clang; \
	  else echo "Install clang: sudo apt-get install -y clang"; exit 1; fi; }

fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKORVA_FUZZ=ON -DBUILD_TESTING=OFF -DKORVA_BENCH=OFF $(CMAKEFLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts; \
	  echo "== fuzz $$t for $(FUZZ_SECONDS) s (log: $(FUZZ_BUILD)/fuzz_$$t.log)"; \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(FUZZ_BUILD)/fuzz_$$t \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t -max_total_time=$(FUZZ_SECONDS) \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- $(FUZZ_OPTIONS) >$(FUZZ_BUILD)/fuzz_$$t.log 2>&1; \
	  status=$$?; grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' $(FUZZ_BUILD)/fuzz_$$t.log; \
	  if [ $$status != 0 ]; then tail -n 40 $(FUZZ_BUILD)/fuzz_$$t.log; exit 1; fi; \
	done

bench: bench-deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DKORVA_BENCH=ON $(CMAKEFLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

FORCE:
