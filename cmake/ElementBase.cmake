# The catalogue base file elem.1 in build/catalogue (the directory that the
# launcher gives as VIMBO_ELEMENTSDIR): a run reads the element catalogue text
# (build/catalogue/catalogue.txt when the build generates one) and operator 20
# writes the catalogue base from it.
set(VB_ELEMENT_BASE ${VB_ELEMENTSDIR}/elem.1)
set(VB_ELEMENT_TEXT ${VB_ELEMENTSDIR}/catalogue.txt)
set(VB_ELEMENT_BASE_DEPENDS vimbo_exe kermain ${PROJECT_SOURCE_DIR}/python/code_vimbo/make_elements.py
    ${PROJECT_SOURCE_DIR}/python/code_vimbo/commands.py)
set(VB_ELEMENT_BASE_ARGS ${VB_ELEMENTSDIR})
if(TARGET catalogue_text)
  list(APPEND VB_ELEMENT_BASE_DEPENDS catalogue_text ${VB_ELEMENT_TEXT})
  list(APPEND VB_ELEMENT_BASE_ARGS ${VB_ELEMENT_TEXT})
endif()
add_custom_command(
  OUTPUT ${VB_ELEMENT_BASE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VB_ELEMENTSDIR}
  COMMAND ${CMAKE_BINARY_DIR}/vimbo -m code_vimbo.make_elements ${VB_ELEMENT_BASE_ARGS} > ${VB_ELEMENTSDIR}/make_elements.log 2>&1
  DEPENDS ${VB_ELEMENT_BASE_DEPENDS}
  COMMENT "Writing the element catalogue base elem.1"
  VERBATIM)
add_custom_target(element_base ALL DEPENDS ${VB_ELEMENT_BASE})
