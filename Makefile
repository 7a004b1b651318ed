# make        build build/korva
# make run    build, prepare run/ with the shipped data files, start KORVA there
# make test   build and run every test
BUILD     ?= build
JOBS      ?= $(shell nproc)
CMAKEFLAGS ?=
DEB_PACKAGES := g++ cmake make pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux

.PHONY: all deps run test bench clean
all: $(BUILD)/korva

# Installs missing Debian build packages when run as root; otherwise names the command.
deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	  else \
	    echo "Missing build packages. Install them with:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

$(BUILD)/Makefile: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) $(CMAKEFLAGS)

$(BUILD)/korva: deps $(BUILD)/Makefile FORCE
	cmake --build $(BUILD) -j $(JOBS) --target korva

# run/ keeps the user's files: shipped data files are copied only where missing.
run: $(BUILD)/korva
	@mkdir -p run
	@for f in data/*; do [ -e "run/$$(basename $$f)" ] || cp "$$f" run/; done
	@cd run && exec ../$(BUILD)/korva

# The whole suite runs twice: a normal build (with the end-to-end runs of the
# real program) and a build under AddressSanitizer and UBSan.
ASAN_BUILD ?= build-asan
test: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DKORVA_SANITIZE=address,undefined -DKORVA_BENCH=OFF -DKORVA_E2E=OFF $(CMAKEFLAGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

FORCE:
