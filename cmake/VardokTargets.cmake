# One library per source folder; dependencies point down only. Static, except in the
# sanitized build (VARDOK_SHARED_LIBRARIES): there every test program
# linking all libraries statically takes hundreds of MB and most of the build's time to
# link, so the folders' objects make one shared library, vardok_all, and each folder's
# name is an interface target that links it. (Folders reach each other in cycles through
# the class registry, which only static libraries may do; one shared library has none.)
function(vardok_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VARDOK_LIBRARIES ${name})
  if(NOT VARDOK_SHARED_LIBRARIES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${VARDOK_WARNINGS} ${VARDOK_LIBRARY_OPTIONS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    # The folders reach each other in one large cycle; a program's link line repeats the
    # cycle's archives this often so that members pulled in late still find what they need.
    set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 6)
    return()
  endif()
  # ${name}_usage: what compiling against the folder needs (headers, outside libraries);
  # ${name}: that and the shared library.
  add_library(${name}_usage INTERFACE)
  target_include_directories(${name}_usage INTERFACE ${PROJECT_SOURCE_DIR}/src)
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  target_compile_options(${name}_objects PRIVATE ${VARDOK_WARNINGS} ${VARDOK_LIBRARY_OPTIONS})
  target_link_libraries(${name}_objects PUBLIC ${name}_usage)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${name}_usage vardok_all)
  vardok_library_link(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# The target that compiles a library's sources (for its compile definitions).
function(vardok_library_target out name)
  if(VARDOK_SHARED_LIBRARIES)
    set(${out} ${name}_objects PARENT_SCOPE)
  else()
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

# target_link_libraries for a library of vardok_add_library. With the shared library, the
# folders hand each other only what compiling needs; the objects are all in vardok_all.
function(vardok_library_link name scope)
  if(NOT VARDOK_SHARED_LIBRARIES)
    target_link_libraries(${name} ${scope} ${ARGN})
    return()
  endif()
  foreach(dep ${ARGN})
    if(dep MATCHES "^vardok_" AND NOT dep MATCHES "_rc$")
      set(dep ${dep}_usage)
    endif()
    if(scope STREQUAL "PRIVATE")
      target_link_libraries(${name}_objects PUBLIC ${dep})
    else()
      target_link_libraries(${name}_usage INTERFACE ${dep})
    endif()
  endforeach()
endfunction()

# Makes vardok_all from every library's objects once all folders are read (it links the
# outside libraries they name).
function(vardok_finish_libraries)
  if(NOT VARDOK_SHARED_LIBRARIES)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY VARDOK_LIBRARIES)
  file(WRITE ${CMAKE_BINARY_DIR}/vardok_all.cpp "// The objects of every library folder.\n")
  add_library(vardok_all SHARED ${CMAKE_BINARY_DIR}/vardok_all.cpp)
  foreach(lib ${libs})
    target_link_libraries(vardok_all PRIVATE ${lib}_objects)
  endforeach()
  # The library calls the message tables' registration; every program that loads it
  # supplies them (tools/message_tables), as the framework's users do in a static build.
  target_link_libraries(vardok_all INTERFACE
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:VARDOK_WITHOUT_MESSAGE_TABLES>>>:vardok_message_tables_rc>")
endfunction()

# Model classes enter the class catalogue from static initialisers; the linker
# drops archive members that nothing references, so a program that must know
# every built class links all of our libraries whole (the shared library holds them all).
function(vardok_link_whole_archives target)
  get_property(libs GLOBAL PROPERTY VARDOK_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libs})
  if(VARDOK_SHARED_LIBRARIES)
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
