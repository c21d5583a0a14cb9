# The operating system is called from system/ and store/ only.
add_test(NAME os_headers_only_in_system_and_store
         COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/os_headers.cmake)
set_tests_properties(os_headers_only_in_system_and_store PROPERTIES TIMEOUT 60)
