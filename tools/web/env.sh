# Sourced by the web scripts: where the web build keeps its cache, and what emscripten's
# tools need to run from Debian's package.
WEB_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/bubblehatch-web
# Debian's emscripten finds its node modules only here.
export NODE_PATH=/usr/share/nodejs
# The packaged cache is read-only; emcc builds missing system libraries into a copy.
export EM_CACHE=$WEB_CACHE/emcache
export EM_FROZEN_CACHE=
