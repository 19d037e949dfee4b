# One library per source folder. DEPENDS names the libraries the folder's sources use, all of
# them below it, so the libraries link without circles. Static in the plain build. With
# VARDOK_SHARED_LIBRARIES (the sanitized build; a developer's build may too: its test programs
# link in seconds) each is a shared library of its own, linked against its DEPENDS only and
# with -z defs, so a library that uses one it does not name fails to link; a test program
# then loads the libraries it names and what they depend on, nothing else.
function(vardok_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VARDOK_LIBRARIES ${name})
  if(VARDOK_SHARED_LIBRARIES)
    add_library(${name} SHARED ${ARG_SOURCES})
    if(VARDOK_SHARED_NO_UNDEFINED)
      target_link_options(${name} PRIVATE "LINKER:-z,defs")
    endif()
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${VARDOK_WARNINGS} ${VARDOK_LIBRARY_OPTIONS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# Model classes enter the class catalogue from static initialisers. A program that must know
# every built class links every library: whole archives in the static build (the linker drops
# the members nothing references), and in the shared build each shared library even where the
# program calls nothing of it (the linker may leave out such a library otherwise).
function(vardok_link_whole_archives target)
  get_property(libs GLOBAL PROPERTY VARDOK_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libs})
  if(VARDOK_SHARED_LIBRARIES)
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
    return()
  endif()
  set(files "")
  foreach(lib ${libs})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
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
