# The element catalogue text, generated from the catalogue source (Python
# data under catalogue/) into build/catalogue/catalogue.txt at build time.
file(GLOB_RECURSE VB_CATALOGUE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/catalogue/*.py)
set(VB_CATALOGUE_TEXT ${CMAKE_BINARY_DIR}/catalogue/catalogue.txt)
add_custom_command(
  OUTPUT ${VB_CATALOGUE_TEXT}
  COMMAND /usr/bin/python3 -B ${PROJECT_SOURCE_DIR}/catalogue/generate.py ${VB_CATALOGUE_TEXT}
  DEPENDS ${VB_CATALOGUE_SOURCES}
  COMMENT "Generating the element catalogue text"
  VERBATIM)
add_custom_target(catalogue_text ALL DEPENDS ${VB_CATALOGUE_TEXT})
