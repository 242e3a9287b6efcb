# The two commands of the README, and a few helpers. Everything builds out of tree in build/.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
WIN_BUILD  ?= build-windows
WIN_CORE_BUILD ?= build-windows-core
# The libraries of the Windows build that `make windows` makes sure of: all but Qt, which the
# window will need (and QtKeychain, the Credential Manager's, once Qt is there). `make
# windows-deps` builds all of them, Qt included (an hour or more).
WIN_CALC_DEPS := runtime gmp icu nlohmann_json googletest flac portaudio curl
# The part CI builds: the core and tarnivo-calc's console layer need only these.
WIN_CORE_DEPS := runtime gmp icu nlohmann_json googletest
WIN_CACHE  ?= $(or $(TARNIVO_WINDOWS_CACHE),$(HOME)/.cache/tarnivo-windows)
# The window as well once Qt is in the sysroot.
WIN_APP     = $(if $(wildcard $(WIN_CACHE)/stamps/qtbase),ON,OFF)
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := -G Ninja
# ccache, where it is installed, makes rebuilds after switching branches cheap.
CCACHE     := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
CMAKE_GEN  += -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)
endif

.PHONY: deps build run test test-fast test-sanitize format-check package bench fuzz format clean \
        windows windows-deps windows-installer test-windows test-windows-core

deps:
	@scripts/install-deps

# The normal build treats a warning in the project's code as an error, so a test run fails on one.
build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNIVO_WERROR=ON \
	    -DTARNIVO_PACKAGING=ON
	cmake --build $(BUILD) -j $(JOBS)

# Builds and starts the application.
run: build
	scripts/run-app $(BUILD)

# Builds and runs every test: the format check, the normal build, then the same tests under
# ASan and UBSan. Warnings are errors in the normal build only: GCC's sanitizer instrumentation
# brings false warnings of its own.
test: format-check test-fast test-sanitize

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTARNIVO_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DTARNIVO_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	scripts/run-bench $(BENCH_BUILD)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTARNIVO_BUILD_FUZZ=ON -DTARNIVO_BUILD_TESTS=OFF -DTARNIVO_BUILD_APP=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/run-fuzz $(FUZZ_BUILD)

# The Debian package, tarnivo_<version>-1_<arch>.deb, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# A 64-bit Windows build with mingw-w64, in $(WIN_BUILD): the core, the speech client (without
# the voice: no espeak-ng), tarnivo-calc and their tests, and Tarnivo.exe once Qt is in the
# sysroot (make windows-deps). The libraries are built from Debian's sources into
# ~/.cache/tarnivo-windows on the first run.
windows:
	JOBS=$(JOBS) scripts/build-windows-deps $(WIN_CALC_DEPS) $(if $(filter ON,$(WIN_APP)),qtkeychain)
	cmake -S . -B $(WIN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DTARNIVO_WERROR=ON \
	    -DTARNIVO_BUILD_APP=$(WIN_APP) -DTARNIVO_BUILD_SPEECH=ON -DTARNIVO_WITH_VOICE=OFF
	cmake --build $(WIN_BUILD) -j $(JOBS)

windows-deps:
	JOBS=$(JOBS) scripts/build-windows-deps

# Wine makes its prefix (~/.wine) on first use; made once here, before tests start in parallel.
WINE_PREFIX_READY = WINEDEBUG=-all wineboot --init >/dev/null 2>&1 || true

# The Windows installer, $(WIN_BUILD)/tarnivo-setup-VERSION.exe (NSIS); it needs the window, so
# Qt in the sysroot.
windows-installer: windows
	@test "$(WIN_APP)" = ON || \
	    { echo "The installer needs Qt in the sysroot: make windows-deps" >&2; exit 1; }
	cmake --build $(WIN_BUILD) --target tarnivo_installer

# The Windows build's tests, each run under wine; with the window, the installer's too (built
# by its first test).
test-windows: windows
	$(WINE_PREFIX_READY)
	ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)

# The core and the command line only, cross-built and tested under wine: what CI runs of the
# Windows build, since it needs neither Qt nor the speech libraries in the sysroot.
test-windows-core:
	JOBS=$(JOBS) scripts/build-windows-deps $(WIN_CORE_DEPS)
	cmake -S . -B $(WIN_CORE_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DTARNIVO_WERROR=ON \
	    -DTARNIVO_BUILD_APP=OFF -DTARNIVO_BUILD_SPEECH=OFF
	cmake --build $(WIN_CORE_BUILD) -j $(JOBS)
	$(WINE_PREFIX_READY)
	ctest --test-dir $(WIN_CORE_BUILD) --output-on-failure -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming the places, when a source file is not formatted as .clang-format says.
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) $(WIN_CORE_BUILD)
