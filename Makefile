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

test: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD)

FORCE:
