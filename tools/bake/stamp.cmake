# Writes OUT, a source file whose bakedCodeStamp() is a hash of the files in SOURCES
# ("|" between them, paths relative to ROOT): the code that makes the art and the sounds.
string(REPLACE "|" ";" sources "${SOURCES}")
list(SORT sources)
set(all "")
foreach(source IN LISTS sources)
  file(SHA256 "${ROOT}/${source}" one)
  string(APPEND all "${source} ${one}\n")
endforeach()
string(SHA256 stamp "${all}")
string(SUBSTRING "${stamp}" 0 32 stamp)
file(WRITE "${OUT}"
  "// Made by the build from the art and sound code; do not edit.\n"
  "#include \"art/paint/BakedAssets.h\"\n\n"
  "std::string_view bh::content::bakedCodeStamp() { return \"${stamp}\"; }\n")
