# tv_module(NAME DIR DEPS...): a static library of every .cpp in DIR (non-recursive).
# Files are globbed so adding a component is adding its two files.
set(TV_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
# Components overload the engine's Update and Render by name on purpose; clang warns of it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND TV_WARNINGS -Wno-overloaded-virtual)
endif()
if(TV_WERROR)
  list(APPEND TV_WARNINGS -Werror)
endif()
if(TV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Every library reports its coverage to libFuzzer; only the fuzz targets link its main. Clang 14
# cannot emit UBSan's function-type check on coroutines that carry coverage: that check is left out.
if(TV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# A module with no sources yet is an interface library, so the modules above it still link.
function(tv_module name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE ${TV_WARNINGS})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} ${scope} GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
                                              TV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} ${scope} glm::glm ${ARGN})
endfunction()

# tv_test(NAME DIR DEPS...): one GoogleTest program of every .cpp in DIR, registered with CTest.
function(tv_test name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${TV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
