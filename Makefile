# Two entry points: `make run` and `make test`. Each installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
# qt6-qpa-plugins and xauth are only recommended by what needs them; name them so that a
# machine that skips recommended packages still gets the window plugins and xvfb-run.
# breeze-icon-theme gives the toolbar's common commands their pictures; its icons are SVG, which
# libqt6svg6 draws. fonts-dejavu-core is the font the windows are sized for.
# libqt6multimedia6 plays the end-of-job tone (its audio output and media plugins).
# qt6-translations-l10n holds Qt's own Russian texts (dialog buttons, file and colour dialogs).
# The guardrails (make check) need clang-format as Debian ships it (14, the version the
# committed .clang-format is checked with), python3 and git.
# openbox is the window manager under which the window tests see what a framed window shows (a
# frame takes its share of the screen, and activation goes through the manager); the small-screen
# tests run again under metacity, which tells the frame later, and its start is seen with xprop
# (x11-utils).
# Open CASCADE reads STEP models (libocct-data-exchange-dev) and meshes them
# (libocct-modeling-algorithms-dev) for their previews; its CMake targets link Threading Building
# Blocks by the development file names, which libtbb-dev brings.
PACKAGES = cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-multimedia-dev \
           libqt6multimedia6 libgtest-dev libgmock-dev libbenchmark-dev libgl-dev xvfb xauth \
           breeze-icon-theme libqt6svg6 fonts-dejavu-core qt6-translations-l10n \
           clang-format-14 python3 git libocct-data-exchange-dev libocct-modeling-algorithms-dev \
           libtbb-dev openbox metacity x11-utils
# KiCad's idf2vrml reads the IDF files the export writes back, as another program would; the
# package is taken without what it only recommends (its symbol, footprint and 3D libraries, some
# gigabytes).
READER_PACKAGES = kicad

# The fuzz harnesses (tests/fuzz) are built with clang in a folder of their own; not part of
# `make test`. FUZZ_SECONDS is the time each harness runs.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES = clang libclang-rt-dev

.PHONY: run test build deps clean bench screenshots check format fuzz fuzz-deps

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
	@missing=""; for p in $(READER_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The guardrails CI runs before the tests: every tracked .cpp/.h laid out as .clang-format asks,
# the include rules between the layers (docs/architecture.md), no function under src/ over 150
# lines or 12 parameters unless listed with its reason, and no call of an accessor of the
# program-wide state (Board(), Load(), Settings(), Platform(), App(), Elements(), ObjectIds()) in
# the model, readers, library and editors outside their adapters. All run, each prints what it
# found, and any finding fails. FILES="a.cpp b.h" checks only those files.
check: deps
	@status=0; \
	tools/check_format.sh $(FILES) || status=1; \
	python3 tools/check_layering.py $(FILES) || status=1; \
	python3 tools/check_function_size.py $(FILES) || status=1; \
	tools/check_accessors.sh $(FILES) || status=1; \
	exit $$status

# Lays out every tracked .cpp/.h as .clang-format asks (or only FILES="a.cpp b.h").
format: deps
	tools/check_format.sh --fix $(FILES)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "No display: starting under a virtual X server (xvfb-run)."; \
	  xvfb-run -a $(BUILD)/src/tavrix; \
	else \
	  $(BUILD)/src/tavrix; \
	fi

# The window benchmarks draw off screen, as the tests do, unless QT_QPA_PLATFORM says otherwise:
# on a machine without a display they could not start at all.
bench: build
	@export QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen}; \
	for b in $(BUILD)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b"; fi; done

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

# Runs every harness for FUZZ_SECONDS and prints runs and executions of each; fails, naming them,
# when any harness stopped on a finding (tests/fuzz/run_fuzz.sh).
fuzz: fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON \
	  -DBUILD_TESTING=OFF -DVELMORA_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_harnesses
	tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The pictures shown in the README: the main window on the demo board and the demo board's
# board part built in the stand-in SolidWorks, from above and from below; the composite board
# built in the stand-in Inventor. The user manual's pictures (docs/manual) come from the window
# and export tests as well.
MANUAL_PICTURES = load_dialog_pcad_two_standins main_window_demo_board \
  main_window_type_node_clicked main_window_model_page library_window_demo_board \
  export_dialog_board_page thickness_dialog_substrate export_dialog_components_page \
  export_dialog_3d_texts_page export_dialog_drawings_page export_dialog_templates_page \
  solidworks_demo_board_part_top solidworks_demo_board_monolith_top \
  solidworks_export_road_assembly inventor_composite_board catia_demo_board_monolith_top \
  compare_window_demo_board main_window_pcad_demo main_window_expedition_demo frm_move \
  settings_dialog

screenshots: build
	cd $(BUILD) && for t in test_ui_main test_ui_mcad test_examples; do \
	  QT_QPA_PLATFORM=offscreen ./tests/$$t --gtest_brief=1 || exit 1; done
	mkdir -p docs && cp $(BUILD)/screenshots/main_window_demo_board.png docs/
	cp $(BUILD)/screenshots/solidworks_demo_board_part_top.png \
	   $(BUILD)/screenshots/solidworks_demo_board_part_bottom.png \
	   $(BUILD)/screenshots/inventor_composite_board.png docs/
	mkdir -p docs/manual && for p in $(MANUAL_PICTURES); do \
	  cp $(BUILD)/screenshots/$$p.png docs/manual/ || exit 1; done
