# The installed form of kelvoru: the Debian package built from this build tree (unpacked and
# run, and checked by lintian, desktop-file-validate, appstreamcli and man), and the bash
# completion. The package holds the window, so it is tested only when the window is built.
add_test(NAME packaging_completion
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging_completion.sh
                 ${PROJECT_SOURCE_DIR}/packaging/kelvoru-cli.bash)
if(TARGET kelvoru AND NOT KELVORU_FUZZ)
  add_test(NAME packaging_deb
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging_deb.sh ${PROJECT_BINARY_DIR}
                   ${PROJECT_VERSION})
  set_tests_properties(packaging_deb PROPERTIES TIMEOUT 300)
endif()
