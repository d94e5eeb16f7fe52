# Project-wide compile settings, applied per target through kivo_target_defaults().
add_library(kivo_compile_options INTERFACE)
target_include_directories(kivo_compile_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(kivo_compile_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX,OBJCXX>:-Wall -Wextra>
  $<$<AND:$<BOOL:${KIVO_WARNINGS_AS_ERRORS}>,$<COMPILE_LANGUAGE:CXX>>:-Werror>)
find_package(Threads REQUIRED)
target_link_libraries(kivo_compile_options INTERFACE Threads::Threads)

# A library of ours: sources, public link dependencies, shared settings. Without sources it is
# header-only (or a layer still waiting for its first source).
function(kivo_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC kivo_compile_options ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kivo_compile_options ${ARG_DEPENDS})
  endif()
endfunction()

# A GoogleTest binary registered with CTest, test by test.
function(kivo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kivo_compile_options ${ARG_DEPENDS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# A Google Benchmark binary; scripts/bench runs every one of them.
function(kivo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kivo_compile_options ${ARG_DEPENDS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
endfunction()
