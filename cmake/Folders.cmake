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

# sw_test_suite(folder libs...): one GoogleTest program of every .cpp below tests/<folder>
# (test_<folder>), linking only the libraries that folder's tests use. ctest still lists each
# test on its own; `test_<folder> --gtest_filter=Suite.Name` runs one by hand.
function(sw_test_suite folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT found)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${found})
  target_link_libraries(${target} PRIVATE ${ARGN} sw_test_support GTest::gmock)
  add_dependencies(${target} sw_assets)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "STACKWORKS_ASSETS=${PROJECT_BINARY_DIR}/assets;SDL_AUDIODRIVER=dummy")
endfunction()
