# The Windows build's terminal program under Wine (tests/windows/cli_under_wine), against the
# Linux build's files: KELVORU_LINUX_CLI, by default the release build's kelvoru-cli beside this
# tree (make test builds it first).
set(KELVORU_LINUX_CLI ${PROJECT_SOURCE_DIR}/build/kelvoru-cli CACHE FILEPATH
    "The Linux build's kelvoru-cli, which makes the reference files of the Windows build's tests")
add_test(NAME kelvoru_cli_under_wine
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/cli_under_wine $<TARGET_FILE:kelvoru-cli>
                 ${KELVORU_LINUX_CLI} ${PROJECT_BINARY_DIR}/cli-under-wine)
set_tests_properties(kelvoru_cli_under_wine PROPERTIES TIMEOUT ${kelvoru_test_timeout})

# The zip a Windows user unpacks (packaging/windows): what it holds, and the program run from
# the unpacked folder finding its catalogs there.
add_test(NAME windows_zip_under_wine
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/zip_under_wine
                 ${PROJECT_BINARY_DIR}/kelvoru-${PROJECT_VERSION}-windows-x64.zip
                 ${PROJECT_BINARY_DIR}/zip-under-wine)
set_tests_properties(windows_zip_under_wine PROPERTIES TIMEOUT ${kelvoru_test_timeout})
