# Writes OUT, a source file whose artDataText(name) holds the text of each file in FILES
# ("|" between them, paths relative to ROOT) under its file name: the art's data, built
# in so every build and the bake read the same colours and clips.
string(REPLACE "|" ";" files "${FILES}")
set(body "")
foreach(path IN LISTS files)
  file(READ "${ROOT}/${path}" text)
  get_filename_component(name "${path}" NAME)
  string(APPEND body "  if (name == \"${name}\") return R\"art(${text})art\";\n")
endforeach()
file(WRITE "${OUT}"
  "// Made by the build from assets/art; do not edit.\n"
  "#include \"art/ArtData.h\"\n\n"
  "std::string_view bh::content::artDataText(std::string_view name) {\n"
  "${body}"
  "  return {};\n"
  "}\n")
