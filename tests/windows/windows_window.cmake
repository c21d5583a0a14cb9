# The window program under Wine and a virtual X display (tests/windows/window_under_wine),
# driven by window_driver.exe through the messages a user's clicks send.
add_executable(window_driver ${CMAKE_CURRENT_SOURCE_DIR}/windows/window_driver.cpp)
target_include_directories(window_driver PRIVATE ${PROJECT_SOURCE_DIR})
target_link_options(window_driver PRIVATE -static-libstdc++ -static-libgcc)
add_test(NAME kelvoru_window_under_wine
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/window_under_wine $<TARGET_FILE:window_driver>
                 $<TARGET_FILE:kelvoru> ${PROJECT_BINARY_DIR}/window-under-wine)
set_tests_properties(kelvoru_window_under_wine PROPERTIES TIMEOUT ${kelvoru_test_timeout})
