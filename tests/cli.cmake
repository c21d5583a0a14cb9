# test_cli: runs the built kelvoru-cli in temporary directories, as a user would.
kelvoru_suite(cli)
if(TARGET test_cli)
  add_dependencies(test_cli kelvoru-cli)
  target_compile_definitions(test_cli PRIVATE KELVORU_CLI="$<TARGET_FILE:kelvoru-cli>")
endif()
if(TARGET test_cli)
  # The command-line parser itself, for the size table.
  target_sources(test_cli PRIVATE ${PROJECT_SOURCE_DIR}/cli/options.cpp
                                  ${PROJECT_SOURCE_DIR}/cli/sizes_table.cpp)
  target_link_libraries(test_cli PRIVATE kelvoru_run)
  # The status line's text, tested as a unit from the terminal program's own source.
  target_sources(test_cli PRIVATE ${PROJECT_SOURCE_DIR}/cli/status_line.cpp)
endif()
