# Benchmarks: one executable per bench/*.cpp, built but never run by the tests.
file(GLOB VB_BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
foreach(src ${VB_BENCH_SOURCES})
  get_filename_component(bname ${src} NAME_WE)
  add_executable(bench_${bname} ${src})
  target_link_libraries(bench_${bname} PRIVATE vimbo_all Python3::Python)
  target_link_options(bench_${bname} PRIVATE -Wl,--no-as-needed)
  target_compile_options(bench_${bname} PRIVATE ${VB_WARNINGS} -fno-strict-aliasing)
  target_include_directories(bench_${bname} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(bench_${bname} PRIVATE
    VB_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VB_LIBRARY_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
endforeach()
