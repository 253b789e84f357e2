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
# headless under Qt's offscreen platform, on one screen of 1366 x 768 (the
# clerks' desktop; the platform's own is 800 x 800).
function(velmoro_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velmoro_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/tela-1366x768.json"
    DISCOVERY_TIMEOUT 30)
endfunction()

# A Google Benchmark program.
function(velmoro_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} bench_support benchmark::benchmark)
endfunction()

# The folder libraries of a plug-in, one static library a folder, linked as
# the plug-in's rows of the floor table (cmake/Floors.txt) say, so an arrow
# is written once for the build and the include check in tests/tree. Each
# folder lists its sources, relative to the plug-in's folder, in
# <folder>/Units.cmake by appending to FLOOR_SOURCES; the library of
# "vendas/abas" is <plugin>_vendas_abas. A folder with units but no row
# would silently stay out of the build, so it stops the configure.
# <plugin>_units links them all, for tests that cross folders.
function(velmoro_add_floors plugin)
  set(table ${PROJECT_SOURCE_DIR}/cmake/Floors.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^${plugin}/")
  set(folders)
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^${plugin}/([A-Za-z0-9_/]+):(.*)$")
      message(FATAL_ERROR "cmake/Floors.txt: a row is not \"floor: floors it uses\": ${row}")
    endif()
    set(folder ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "[^ \t]+" used "${CMAKE_MATCH_2}")
    set(uses_${folder})
    foreach(floor IN LISTS used)
      if(floor MATCHES "^${plugin}/(.+)$")
        list(APPEND uses_${folder} ${CMAKE_MATCH_1})
      endif()
    endforeach()
    list(APPEND folders ${folder})
  endforeach()

  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE units RELATIVE ${dir} ${dir}/*/Units.cmake)
  foreach(unit IN LISTS units)
    get_filename_component(folder ${unit} DIRECTORY)
    if(NOT folder IN_LIST folders)
      message(FATAL_ERROR "${plugin}/${folder} has no row in cmake/Floors.txt")
    endif()
  endforeach()

  set(built)
  foreach(folder IN LISTS folders)
    if(NOT EXISTS ${dir}/${folder}/Units.cmake)
      continue()
    endif()
    set(FLOOR_SOURCES)
    include(${dir}/${folder}/Units.cmake)
    string(REPLACE "/" "_" target ${plugin}_${folder})
    add_library(${target} STATIC ${FLOOR_SOURCES})
    set_target_properties(${target} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${target} PUBLIC ${dir})
    target_link_libraries(${target} PUBLIC velmoro_platform)
    list(APPEND built ${folder})
  endforeach()
  add_library(${plugin}_units INTERFACE)
  foreach(folder IN LISTS built)
    string(REPLACE "/" "_" target ${plugin}_${folder})
    foreach(used IN LISTS uses_${folder})
      if(used IN_LIST built)
        string(REPLACE "/" "_" usedTarget ${plugin}_${used})
        target_link_libraries(${target} PUBLIC ${usedTarget})
      endif()
    endforeach()
    target_link_libraries(${plugin}_units INTERFACE ${target})
  endforeach()
endfunction()
