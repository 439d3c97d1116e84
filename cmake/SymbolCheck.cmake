# Symbol check: no routine or variable may be defined in two of the six
# libraries (a weak provisional definition in one would shadow the real one of
# another at run time; scripts/check_symbols.py). The check runs on the
# libraries and, to show that it catches such a definition, on two fixture
# libraries built from tests/support/symbol_fixture.
set(VB_SYMBOL_CHECK ${PROJECT_SOURCE_DIR}/scripts/check_symbols.py)
set(VB_LIBRARY_TARGETS kernum kernum_ext VimboGC kersys kerobj kermain)
set(VB_SYMBOL_OBJECTS)
foreach(lib ${VB_LIBRARY_TARGETS})
  list(APPEND VB_SYMBOL_OBJECTS --objects ${CMAKE_BINARY_DIR}/CMakeFiles/${lib}.dir)
endforeach()
add_test(NAME symbols_defined_once
  COMMAND ${Python3_EXECUTABLE} ${VB_SYMBOL_CHECK} ${CMAKE_LIBRARY_OUTPUT_DIRECTORY} ${VB_SYMBOL_OBJECTS})

set(VB_SYMBOL_FIXTURE_DIR ${CMAKE_BINARY_DIR}/symbol_fixture)
foreach(part standins_pending real_routines)
  add_library(symfix_${part} SHARED ${PROJECT_SOURCE_DIR}/tests/support/symbol_fixture/${part}.cpp)
  set_target_properties(symfix_${part} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VB_SYMBOL_FIXTURE_DIR})
endforeach()
add_test(NAME symbols_check_catches_fixture
  COMMAND ${Python3_EXECUTABLE} ${VB_SYMBOL_CHECK} ${VB_SYMBOL_FIXTURE_DIR}
          --objects ${CMAKE_BINARY_DIR}/CMakeFiles/symfix_standins_pending.dir
          --expect fixture_routine,fixture_weak_twice)
