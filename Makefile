# Quick start: `make run` shows the program with demo settings; `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=MinSizeRel

.PHONY: all deps configure run test bench dist screenshots clean

all: configure
	cmake --build $(BUILD) --target Corvessa -j $(JOBS)

deps:
	@scripts/install-deps.sh

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

run: deps all
	cmake --build $(BUILD) --target WaitWindow DesktopUp -j $(JOBS)
	scripts/run.sh $(BUILD)

test: deps configure
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Figures of the program against a bare dialog with the same opening; a missed target fails nothing.
bench: deps configure
	cmake --build $(BUILD) --target Corvessa Baseline BenchDriver AboutProbe DesktopUp -j $(JOBS)
	scripts/bench.sh $(BUILD)

# The user's packages: BUILD/dist/Corvessa-<version>-setup.exe and Corvessa-<version>.zip, with
# SHA256SUMS and BUILDINFO.txt; the same commit gives the same bytes (scripts/dist.sh). Signed
# with SIGN_CERT=cert.pem SIGN_KEY=key.pem [SIGN_TIMESTAMP_URL=url]; SIGNATURES=folder attaches
# a release's signatures instead, to check it against this build.
SIGN_CERT ?=
SIGN_KEY ?=
SIGN_TIMESTAMP_URL ?=
SIGNATURES ?=
dist: deps configure
	cmake --build $(BUILD) --target Corvessa -j $(JOBS)
	SIGN_CERT='$(SIGN_CERT)' SIGN_KEY='$(SIGN_KEY)' SIGN_TIMESTAMP_URL='$(SIGN_TIMESTAMP_URL)' \
	    SIGNATURES='$(SIGNATURES)' scripts/dist.sh $(BUILD)

# The README's pictures: docs/screenshots/main-window.png, about-box.png and setup-settings.png.
screenshots: deps configure
	cmake --build $(BUILD) --target Corvessa WaitWindow DesktopUp BenchDriver WizardNext Setup -j $(JOBS)
	scripts/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD)
