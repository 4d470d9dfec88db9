# Thin front door: set-up, build, run and test. The real work is in tools/setup, CMake and CTest.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 60
RUN_DIR ?= run
JOBS ?= $(shell nproc)

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=Release -DFURLOOM_WERROR=ON

.PHONY: setup build run test test-release test-sanitize test-debian13 fuzz package bench-startup bench-orca clean

setup:
	@tools/setup

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
		echo "make run: no display to open the window on; on a machine without one use:" \
			"xvfb-run -a make run (tools/setup has installed xvfb-run now)" >&2; \
		exit 1; \
	fi
	@mkdir -p $(RUN_DIR)
	@[ -d $(RUN_DIR)/bodyparts ] || $(BUILD)/tools/furloom-make-bodyparts $(RUN_DIR)
	cd $(RUN_DIR) && $(abspath $(BUILD))/app/furloom

test: test-release
	$(MAKE) test-sanitize
	$(MAKE) fuzz

# The Release build's suite alone: unit, widget, real-window and package tests.
test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j2 $(CTEST_ARGS)

# The Release suite on Debian 13 (Qt 6.8), in a chroot built from the Debian archive this
# machine uses (needs root; the chroot is kept in build-trixie/ for the next run).
# Not yet on Debian 13, and run on Debian 12 only: mutter 48 (whose geometry log no longer
# says where it placed a window, so the box's OK is not found, and whose Xwayland windows get
# no keyboard from the test's remote-desktop input) and Orca 48 (which says no group for a
# combo box, whose keys, taken from the X server, often reach it after the error box they
# opened and cut off its message, and which misses the move after the box). The commit
# subjects are checked on Debian 12 alone: the chroot gets the files without the history.
test-debian13:
	tools/release-chroot trixie test-release \
		CTEST_ARGS="-E '^(gate_commit_subjects|realwindow_(mutter_|orca))'"

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer (the package
# tests excepted: a package is made from the Release build; and the gates on the checkout, which
# build nothing), with leak detection on; the leaks that are not ours are listed in
# tests/lsan-suppressions.txt.
test-sanitize: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFURLOOM_WERROR=ON \
		-DFURLOOM_SANITIZE=ON -DFURLOOM_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-suppressions.txt:print_suppressions=0 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j2 -E '^(packaging|gate)_'

fuzz: setup
	tools/run-fuzz $(FUZZ_SECONDS)

# How fast the window appears against a bare Qt window of its size, and against that window
# with one label (what showing any text costs), in a fresh Xvfb without a window manager:
# medians of 15 alternating runs each.
bench-startup: build
	@runtime=$$(mktemp -d) && \
	XDG_RUNTIME_DIR=$$runtime tests/window/xvfb-session sh -c '"$$1" "$$2" "$$3" && \
		echo && "$$1" "$$2" "$$4"' sh $(BUILD)/bench/startup-clock $(BUILD)/app/furloom \
		$(BUILD)/bench/bare-window $(BUILD)/bench/label-window; \
	status=$$?; rm -rf $$runtime; exit $$status

# Orca saying the page's name after Right or Left on the tab strip, Furloom against a plain Qt
# tab widget of as many combo boxes: each delay, and the medians.
bench-orca: build
	@bench/orca/page-switch.sh $(BUILD)/app/furloom $(BUILD)/bench/plain-tabs

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
