# Objective-C++ for KivoObjCBridge: clang against GNUstep Foundation on the GCC Objective-C runtime,
# whichever compiler builds the C++ (GCC's Objective-C++ has no blocks). Both use libstdc++, so the
# two mix in one binary. Limits of this runtime that the bridge code lives with: manual
# retain/release, no zeroing weak references, ivars declared in the @interface, and no C++ `catch`
# inside .mm files (throwing C++ stays behind noexcept functions in .cpp files).

# CMake 3.25 wants a full path here, unlike for C and C++: clang++ unless told otherwise. Only the
# cache entry is set (an ordinary variable of the same name would hide it from enable_language).
if(NOT CMAKE_OBJCXX_COMPILER OR NOT IS_ABSOLUTE "${CMAKE_OBJCXX_COMPILER}")
  if(CMAKE_OBJCXX_COMPILER)
    set(_kivo_objcxx_name "${CMAKE_OBJCXX_COMPILER}")
  else()
    set(_kivo_objcxx_name clang++)
  endif()
  find_program(KIVO_OBJCXX_COMPILER NAMES ${_kivo_objcxx_name} REQUIRED)
  unset(CMAKE_OBJCXX_COMPILER)
  set(CMAKE_OBJCXX_COMPILER "${KIVO_OBJCXX_COMPILER}" CACHE FILEPATH "Objective-C++ compiler" FORCE)
endif()
enable_language(OBJCXX)
if(NOT CMAKE_OBJCXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "Objective-C++ needs clang++ (blocks); got ${CMAKE_OBJCXX_COMPILER}")
endif()

# The GCC runtime's objc/*.h live in GCC's own include directory, which clang does not search.
find_program(KIVO_GCC NAMES gcc REQUIRED)
execute_process(COMMAND ${KIVO_GCC} -print-file-name=include
  OUTPUT_VARIABLE KIVO_OBJC_RUNTIME_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${KIVO_OBJC_RUNTIME_INCLUDE}/objc/objc.h")
  message(FATAL_ERROR "objc/objc.h not found under ${KIVO_OBJC_RUNTIME_INCLUDE} (scripts/setup installs it)")
endif()
execute_process(COMMAND ${KIVO_GCC} -print-file-name=libobjc.so
  OUTPUT_VARIABLE KIVO_OBJC_RUNTIME_LIBRARY OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# GNUstep's own compile flags, less its build choices (dependency files, optimisation, warnings).
find_program(KIVO_GNUSTEP_CONFIG NAMES gnustep-config REQUIRED)
execute_process(COMMAND ${KIVO_GNUSTEP_CONFIG} --objc-flags
  OUTPUT_VARIABLE _kivo_gnustep_flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(_kivo_gnustep_flags UNIX_COMMAND "${_kivo_gnustep_flags}")
set(KIVO_GNUSTEP_COMPILE_OPTIONS "")
set(KIVO_GNUSTEP_INCLUDE_DIRS "")
foreach(flag IN LISTS _kivo_gnustep_flags)
  if(flag MATCHES "^-I(.+)$")
    if(IS_DIRECTORY "${CMAKE_MATCH_1}" AND NOT CMAKE_MATCH_1 STREQUAL ".")
      list(APPEND KIVO_GNUSTEP_INCLUDE_DIRS "${CMAKE_MATCH_1}")
    endif()
  elseif(flag MATCHES "^-D" OR (flag MATCHES "^-f" AND NOT flag STREQUAL "-fPIC") OR flag STREQUAL "-pthread")
    list(APPEND KIVO_GNUSTEP_COMPILE_OPTIONS "${flag}")
  endif()
endforeach()

find_library(KIVO_GNUSTEP_BASE_LIBRARY NAMES gnustep-base REQUIRED)
find_library(KIVO_BLOCKS_RUNTIME_LIBRARY NAMES BlocksRuntime REQUIRED)

# Everything an Objective-C++ target of ours needs; kivo_objc_bridge passes it on.
add_library(kivo_objc_toolchain INTERFACE)
# GNUstep's headers want <objc/blocks_runtime.h>, which this system's blocks runtime lacks.
target_include_directories(kivo_objc_toolchain INTERFACE
  $<$<COMPILE_LANGUAGE:OBJCXX>:$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/cmake/ObjCCompat>>
  $<$<COMPILE_LANGUAGE:OBJCXX>:$<INSTALL_INTERFACE:${KIVO_INSTALL_INCLUDEDIR}/ObjCCompat>>)
target_include_directories(kivo_objc_toolchain SYSTEM INTERFACE ${KIVO_GNUSTEP_INCLUDE_DIRS})
set(_kivo_objcxx_options -fobjc-runtime=gcc -fblocks -idirafter ${KIVO_OBJC_RUNTIME_INCLUDE}
  ${KIVO_GNUSTEP_COMPILE_OPTIONS})
target_compile_options(kivo_objc_toolchain INTERFACE "$<$<COMPILE_LANGUAGE:OBJCXX>:${_kivo_objcxx_options}>")
# Our own rules for our own code, not for a host's.
set(_kivo_objcxx_warnings -Werror=objc-property-implementation)
if(KIVO_WARNINGS_AS_ERRORS)
  list(APPEND _kivo_objcxx_warnings -Werror)
endif()
target_compile_options(kivo_compile_options INTERFACE "$<$<COMPILE_LANGUAGE:OBJCXX>:${_kivo_objcxx_warnings}>")
# Order matters: gnustep-base exports an old _Block_copy that hands back the stack block of a
# clang block, so a block stored with Block_copy and called later would crash. libBlocksRuntime
# must come first to win the symbol.
target_link_libraries(kivo_objc_toolchain INTERFACE
  ${KIVO_BLOCKS_RUNTIME_LIBRARY} ${KIVO_GNUSTEP_BASE_LIBRARY} ${KIVO_OBJC_RUNTIME_LIBRARY})
