#!/bin/sh
# Builds the game's six libraries (SDL2 with SDL2_image, SDL2_ttf over FreeType, SDL2_mixer,
# Box2D, SQLite) as static WebAssembly libraries from Debian's source packages unpacked
# under $SRC, installing them into $PREFIX. emscripten's own ports download at build time,
# which this network refuses, so everything is built from the sources Debian ships.
set -eu
: "${SRC:?set SRC to the folder holding the unpacked source packages}"
: "${PREFIX:?set PREFIX to the folder to install into}"
WORK=${WORK:-$PREFIX.build}
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$WORK"

CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$PREFIX -DCMAKE_PREFIX_PATH=$PREFIX
  -DCMAKE_FIND_ROOT_PATH=$PREFIX -DBUILD_SHARED_LIBS=OFF"

# The unpacked folder of a source package: NAME-VERSION, the version starting with a digit.
source_dir() {
  for d in "$SRC/$1"-[0-9]*; do [ -d "$d" ] && { echo "$d"; return; }; done
  echo "web libs: no unpacked source of $1 under $SRC (apt-get source $1)" >&2
  exit 1
}

build() {
  name=$1; package=$2; shift 2
  dir=$(source_dir "$package")
  mkdir -p "$WORK/$name"
  # shellcheck disable=SC2086
  (cd "$WORK/$name" && emcmake cmake "$dir" $CMAKE_ARGS "$@" >cmake.log 2>&1 &&
    make -j"$(nproc)" >make.log 2>&1 && make install >install.log 2>&1) ||
    { echo "web libs: building $name failed, see the logs in $WORK/$name" >&2; exit 1; }
  echo "web libs: built $name"
}

build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON
build mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB

# SQLite ships as many files; its configure makes the single-file amalgamation natively
# (with tclsh), which emcc then compiles. The game has one thread, so none of the locking.
sqlite=$(source_dir sqlite3)
mkdir -p "$WORK/sqlite"
(cd "$WORK/sqlite" && "$sqlite/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1 &&
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
  emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$PREFIX/include/") ||
  { echo "web libs: building sqlite failed, see the logs in $WORK/sqlite" >&2; exit 1; }
echo "web libs: built sqlite"
