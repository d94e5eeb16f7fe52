# `cmake --install`: the product libraries, the public headers, the platform's headers, a CMake
# package (find_package(Kivo): Kivo::Kivo, Kivo::ObjCBridge) and a pkg-config file (kivo.pc).
# Every header goes under include/kivo/, spelled as in the repository (<Kivo/Kivo.h>).
include(CMakePackageConfigHelpers)
set(KIVO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kivo)
get_property(_kivo_libraries GLOBAL PROPERTY KIVO_PRODUCT_LIBRARIES)
get_property(_kivo_testing_libraries GLOBAL PROPERTY KIVO_TESTING_LIBRARIES)

# The headers a header reaches through our includes, itself included.
function(kivo_reached_headers out)
  set(reached "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo header)
    if(header IN_LIST reached)
      continue()
    endif()
    list(APPEND reached ${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} lines
      REGEX "^[ \t]*#[ \t]*(include|import)[ \t]*[\"<](Kivo|KivoObjCBridge|Platform)/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
      list(APPEND todo ${included})
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Public: what the umbrella headers reach. Installing reads them, so a change to one reconfigures.
kivo_reached_headers(_kivo_headers Kivo/Kivo.h KivoObjCBridge/KivoObjCBridge.h)
list(TRANSFORM _kivo_headers PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE _kivo_header_paths)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_kivo_header_paths})

# The platform is the host's too (main run loop, app-data root, ...): all of it but the tests' helpers.
set(_kivo_testing_headers "")
foreach(lib IN LISTS _kivo_testing_libraries)
  get_target_property(sources ${lib} SOURCES)
  get_target_property(dir ${lib} SOURCE_DIR)
  foreach(source IN LISTS sources)
    string(REGEX REPLACE "\\.cpp$" ".h" header "${dir}/${source}")
    file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR} ${header})
    list(APPEND _kivo_testing_headers ${header})
  endforeach()
endforeach()
foreach(lib IN LISTS _kivo_libraries)
  get_target_property(dir ${lib} SOURCE_DIR)
  if(dir MATCHES "^${PROJECT_SOURCE_DIR}/Platform/")
    file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND _kivo_headers ${headers})
  endif()
endforeach()
list(REMOVE_DUPLICATES _kivo_headers)
list(REMOVE_ITEM _kivo_headers ${_kivo_testing_headers})
foreach(header IN LISTS _kivo_headers)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${KIVO_INSTALL_INCLUDEDIR}/${dir})
endforeach()
install(DIRECTORY cmake/ObjCCompat DESTINATION ${KIVO_INSTALL_INCLUDEDIR})

# Installed library files carry the product's name.
foreach(lib IN LISTS _kivo_libraries)
  if(NOT lib MATCHES "^kivo")
    set_target_properties(${lib} PROPERTIES OUTPUT_NAME kivo_${lib})
  endif()
endforeach()
install(TARGETS ${_kivo_libraries} kivo_objc_toolchain EXPORT KivoTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT KivoTargets NAMESPACE Kivo:: DESTINATION ${KIVO_INSTALL_CMAKEDIR})
configure_package_config_file(cmake/KivoConfig.cmake.in ${PROJECT_BINARY_DIR}/KivoConfig.cmake
  INSTALL_DESTINATION ${KIVO_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KivoConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KivoConfig.cmake ${PROJECT_BINARY_DIR}/KivoConfigVersion.cmake
  DESTINATION ${KIVO_INSTALL_CMAKEDIR})

# pkg-config: the C++ SDK (the Objective-C bridge needs the GNUstep toolchain: CMake package only).
# Static libraries, so every one is named, the higher before the lower.
set(KIVO_PC_LIBS "")
foreach(lib IN LISTS _kivo_libraries)
  get_target_property(type ${lib} TYPE)
  get_target_property(dir ${lib} SOURCE_DIR)
  if(type STREQUAL "STATIC_LIBRARY" AND NOT dir MATCHES "^${PROJECT_SOURCE_DIR}/KivoObjCBridge")
    get_target_property(name ${lib} OUTPUT_NAME)
    if(NOT name)
      set(name ${lib})
    endif()
    list(PREPEND KIVO_PC_LIBS -l${name})
  endif()
endforeach()
list(JOIN KIVO_PC_LIBS " " KIVO_PC_LIBS)
file(RELATIVE_PATH KIVO_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" KIVO_PC_PREFIX "${KIVO_PC_PREFIX}")
configure_file(cmake/kivo.pc.in ${PROJECT_BINARY_DIR}/kivo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kivo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
