# Sourced by the web scripts: where the web build keeps its cache, and what emscripten's
# tools need to run from Debian's package.
WEB_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/bubblehatch-web
# Debian's emscripten finds its node modules only here.
export NODE_PATH=/usr/share/nodejs
# The packaged cache is read-only; emcc builds missing system libraries into a copy, one
# for each version of the compiler.
export EM_CACHE=$WEB_CACHE/emcache-$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null)
export EM_FROZEN_CACHE=
