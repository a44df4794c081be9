# sw_folder_library(name folder...): a static library of every .cpp below the folders.
# A folder with no sources yet still gives a valid (empty) library.
function(sw_folder_library name)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${PROJECT_BINARY_DIR}/generated/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# sw_test_suite(name folder libs...): one GoogleTest program of every .cpp below tests/<folder>.
function(sw_test_suite name folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${ARGN} sw_test_support GTest::gmock)
  add_dependencies(${name} sw_assets)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "STACKWORKS_ASSETS=${PROJECT_BINARY_DIR}/assets;SDL_AUDIODRIVER=dummy")
endfunction()
