# Two entry points: `make run` and `make test`. Each installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
# qt6-qpa-plugins and xauth are only recommended by what needs them; name them so that a
# machine that skips recommended packages still gets the window plugins and xvfb-run.
# breeze-icon-theme gives the toolbar's common commands their pictures; its icons are SVG, which
# libqt6svg6 draws. fonts-dejavu-core is the font the windows are sized for.
# libqt6multimedia6 plays the end-of-job tone (its audio output and media plugins).
# qt6-translations-l10n holds Qt's own Russian texts (dialog buttons, file and colour dialogs).
PACKAGES = cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-multimedia-dev \
           libqt6multimedia6 libgtest-dev libgmock-dev libbenchmark-dev libgl-dev xvfb xauth \
           breeze-icon-theme libqt6svg6 fonts-dejavu-core qt6-translations-l10n

.PHONY: run test build deps clean bench screenshots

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
	rm -rf $(BUILD)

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
