# Our own targets' compile settings: the include root and the warnings. Never passed on to a host
# that builds against the installed SDK.
add_library(kivo_compile_options INTERFACE)
target_include_directories(kivo_compile_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(kivo_compile_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX,OBJCXX>:-Wall -Wextra>
  $<$<AND:$<BOOL:${KIVO_WARNINGS_AS_ERRORS}>,$<COMPILE_LANGUAGE:CXX>>:-Werror>)
find_package(Threads REQUIRED)
target_link_libraries(kivo_compile_options INTERFACE Threads::Threads)

# Where the installed headers go; a host's include path is this folder.
include(GNUInstallDirs)
set(KIVO_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/kivo)

# A library of ours: sources, public and private link dependencies, shared settings. Without
# sources it is header-only. Those under Platform/, Kivo/ and KivoObjCBridge/ are the product
# and get installed, apart from the tests' helpers (named *_testing).
function(kivo_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${name} ${scope} $<BUILD_INTERFACE:kivo_compile_options> Threads::Threads ${ARG_DEPENDS})
  if(ARG_PRIVATE_DEPENDS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPENDS})
  endif()
  target_include_directories(${name} ${scope} $<INSTALL_INTERFACE:${KIVO_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} ${scope} cxx_std_20)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(Platform|Kivo|KivoObjCBridge)(/|$)")
    if(name MATCHES "_testing$")
      set_property(GLOBAL APPEND PROPERTY KIVO_TESTING_LIBRARIES ${name})
    else()
      set_property(GLOBAL APPEND PROPERTY KIVO_PRODUCT_LIBRARIES ${name})
    endif()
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
