# The installed form of kelvoru: the Debian package built from this build tree (unpacked and
# run, and checked by lintian, desktop-file-validate, appstreamcli and man), and the bash
# completion. The package is made from a release build with the window.
add_test(NAME packaging_completion
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/completion_test.sh
                 ${PROJECT_BINARY_DIR}/packaging/kelvoru-cli.bash $<TARGET_FILE:kelvoru-cli>)
set_tests_properties(packaging_completion PROPERTIES TIMEOUT ${kelvoru_test_timeout})
add_test(NAME packaging_manual_page
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/manual_page_test.sh ${PROJECT_BINARY_DIR})
set_tests_properties(packaging_manual_page PROPERTIES TIMEOUT ${kelvoru_test_timeout})
if(TARGET kelvoru AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT KELVORU_FUZZ)
  add_test(NAME packaging_deb
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/deb_test.sh ${PROJECT_BINARY_DIR}
                   ${PROJECT_VERSION} ${kelvoru_languages})
  set_tests_properties(packaging_deb PROPERTIES TIMEOUT ${kelvoru_test_timeout} ENVIRONMENT LC_ALL=C)
endif()
