include(GoogleTest)

# A plug-in: a shared library with hidden visibility, so that only its
# extern "C" exports are seen by the host.
function(velmoro_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDE_DIRS;LIBS;EXPORTS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    PREFIX "lib"
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins)
  target_include_directories(${name} PRIVATE ${ARG_INCLUDE_DIRS})
  target_link_libraries(${name} PRIVATE velmoro_platform ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  # Inline members of Qt's exported classes are emitted with default
  # visibility, so only a version script keeps the exports to the entry points.
  if(ARG_EXPORTS)
    list(JOIN ARG_EXPORTS "; " exported)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    # Written only when its text changes, so a repeated configure relinks nothing.
    file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global: ${exported};\n  local: *;\n};\n" @ONLY)
    target_link_options(${name} PRIVATE -Wl,--version-script=${script})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
endfunction()

# A GoogleTest program whose cases CTest runs one by one, in parallel,
# headless under Qt's offscreen platform.
function(velmoro_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velmoro_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 30)
endfunction()

# A Google Benchmark program.
function(velmoro_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} bench_support benchmark::benchmark)
endfunction()
