# quelt_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; its cases are registered with ctest one by one.
function(quelt_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
endfunction()

# quelt_scenarios(<folder>)
# Every <folder>/*.scn is an end-to-end scenario run by tools/scenario's quelt_scenario.
function(quelt_scenarios folder)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.scn)
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME scenario.${where}.${name} COMMAND quelt_scenario ${script})
  endforeach()
endfunction()
