# The window's suite: Qt Test over the real form, on the offscreen platform so that it needs
# no display. Built only with the window program.
if(NOT TARGET kelvoru_app)
  return()
endif()

find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
file(GLOB app_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app_*.cpp)
add_executable(test_app ${app_test_sources})
set_target_properties(test_app PROPERTIES AUTOMOC ON)
target_link_libraries(test_app PRIVATE kelvoru_app Qt6::Test kelvoru_test_support)
add_test(NAME app COMMAND test_app)
set_tests_properties(app PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                          TIMEOUT ${kelvoru_test_timeout})
