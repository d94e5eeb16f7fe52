# Every outside library comes from Debian packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
if(KIVO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(KIVO_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
