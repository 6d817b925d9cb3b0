# Two entry points: `make run` and `make test`. Each installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
# qt6-qpa-plugins and xauth are only recommended by what needs them; name them so that a
# machine that skips recommended packages still gets the window plugins and xvfb-run.
PACKAGES = cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgtest-dev libgmock-dev \
           libbenchmark-dev libgl-dev xvfb xauth

# The fuzz harnesses (tests/fuzz) are built with clang in a folder of their own; not part of
# `make test`. FUZZ_SECONDS is the time each harness runs.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES = clang libclang-rt-dev

.PHONY: run test build deps clean bench screenshots fuzz fuzz-deps

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "No display: starting under a virtual X server (xvfb-run)."; \
	  xvfb-run -a $(BUILD)/src/tavrix; \
	else \
	  $(BUILD)/src/tavrix; \
	fi

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)

fuzz-deps: deps
	@missing=""; for p in $(FUZZ_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

# Runs every harness for FUZZ_SECONDS and prints runs and executions of each.
fuzz: fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON \
	  -DBUILD_TESTING=OFF -DVELMORA_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_harnesses
	tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The pictures shown in the README: the main window on the demo board and the demo board's
# board part built in the stand-in SolidWorks, from above and from below; the composite board
# built in the stand-in Inventor.
screenshots: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./tests/test_ui_main --gtest_filter='*MainWindowPictureOnTheDemoBoard'
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./tests/test_ui_mcad --gtest_filter='SwPlatePicture.*'
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./tests/test_ui_mcad --gtest_filter='AiBoardPicture.Composite*'
	mkdir -p docs && cp $(BUILD)/screenshots/main_window_demo_board.png docs/
	cp $(BUILD)/screenshots/solidworks_demo_board_part_top.png \
	   $(BUILD)/screenshots/solidworks_demo_board_part_bottom.png \
	   $(BUILD)/screenshots/inventor_composite_board.png docs/
