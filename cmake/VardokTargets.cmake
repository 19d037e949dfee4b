# One static library per source folder; dependencies point down only.
function(vardok_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${VARDOK_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY VARDOK_LIBRARIES ${name})
endfunction()

# Model classes enter the class catalogue from static initialisers; the linker
# drops archive members that nothing references, so a program that must know
# every built class links all of our libraries whole.
function(vardok_link_whole_archives target)
  get_property(libs GLOBAL PROPERTY VARDOK_LIBRARIES)
  set(files "")
  foreach(lib ${libs})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE ${libs})
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
endfunction()

# A GoogleTest executable registered with CTest.
function(vardok_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPENDS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VARDOK_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock vardok_testmain)
  target_compile_definitions(${name} PRIVATE VARDOK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                            VARDOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Each suite keeps the user registry in the build tree, never the real one in ~/.config.
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            ENVIRONMENT_MODIFICATION "VARDOK_REGISTRY_FILE=set:${CMAKE_CURRENT_BINARY_DIR}/registry/${name}.ini")
  if(ARG_LABEL)
    list(APPEND props LABELS ${ARG_LABEL})
  endif()
  list(APPEND props ${ARG_PROPERTIES})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
