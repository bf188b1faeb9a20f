# Everything starts here: `make play` to play, `make test` to run every test.
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 30

.PHONY: play edit test levels-check levels-sheet bake-list deps build-release build-debug bench web web-serve web-test clean

deps:
	@bash tools/deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

play: build-release
	./build/release/bubblehatch $(ARGS)

# The level editor on Levels/N.txt: make edit N=12
edit:
	@test -n "$(N)" || { echo "usage: make edit N=<level number>"; exit 2; }
	@$(MAKE) --no-print-directory build-release
	./build/release/bubblehatch --edit $(N) $(ARGS)

test: build-debug
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset debug
	$(MAKE) web-test

# Writes assets/art/bake-list.txt again from a tour of the game, when the scenes ask for
# other art than the list says (the bake-list test fails then).
bake-list: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS) --target bubblehatch-bake-list
	./build/debug/bubblehatch-bake-list assets assets/art/bake-list.txt

# The proof of every shipped level, on seeds the generator never tunes to: each level won
# from 6 of 10 seeds, 85 % of all games, 2 shots over the bot's median; then the greedy and
# random players' win rates per chapter, and the difficulty chart. CI's levels-sample test
# (tests/CMakeLists.txt) proves a sample with the same flags.
LEVELS_PROOF = --first-seed 101 --seeds 10 --level-wins 60 --all-wins 85 --margin 2
levels-check: build-release
	./build/release/bubblehatch-check $(LEVELS_PROOF) --compare greedy,random --jobs $(JOBS) \
	  --chart build/levels-chart.png 1-150

# Every level's board at its first shot on one PNG, build/levels-sheet.png.
levels-sheet: build-release
	JOBS=$(JOBS) bash tools/levels-sheet.sh

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	./build/bench/bench/bubblehatch-bench

# The game as a browser page in build/web (the first run also builds its libraries, once).
web:
	JOBS=$(JOBS) bash tools/web/build.sh

# Serves build/web on http://127.0.0.1:8080/; WEB_HOST=0.0.0.0 for a phone on the network.
web-serve:
	bash tools/web/serve.sh

# Plays that page in headless Chromium with touch, from the title to a won level 1 and a
# reload; screenshots in build/web-test/.
web-test: web
	bash tools/web/web-test.sh

clean:
	rm -rf build
