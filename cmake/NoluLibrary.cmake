# Automatic moc does not notice a file that a re-glob added (a new Q_OBJECT
# class pulled in by git would fail to link): when the list of sources
# changes, its stamp is removed so that the moc step runs again.
function(nolu_moc_follows_sources target sources)
  string(JOIN "\n" listing ${sources})
  set(listFile ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${listFile})
    file(READ ${listFile} previous)
  endif()
  if(NOT previous STREQUAL listing)
    file(WRITE ${listFile} "${listing}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# One static library per top folder, made of every source file in it.
# New classes need no build edit: a file pair dropped into the folder is picked up.
function(nolu_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  nolu_moc_follows_sources(${name} "${sources}")
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# One test program per library, made of every test file in its folder under tests/.
function(nolu_test_program folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  nolu_moc_follows_sources(${target} "${sources}")
  target_link_libraries(${target} PRIVATE nolu_testsupport ${ARG_DEPENDS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The environment of the tests is set by the test main (tests/support).
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
endfunction()
