# test_cli: runs the built kelvoru-cli in temporary directories, as a user would.
kelvoru_suite(cli)
if(TARGET test_cli)
  add_dependencies(test_cli kelvoru-cli)
  target_compile_definitions(test_cli PRIVATE KELVORU_CLI="$<TARGET_FILE:kelvoru-cli>")
endif()
