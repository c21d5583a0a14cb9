# test_cli: runs the built kelvoru-cli in temporary directories, as a user would.
kelvoru_suite(cli)
if(TARGET test_cli AND WIN32)
  # nlohmann-json's headers in the cross prefix (cli/CMakeLists.txt).
  target_include_directories(test_cli PRIVATE ${KELVORU_WINDOWS_DEPS}/include)
elseif(TARGET test_cli)
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(test_cli PRIVATE nlohmann_json::nlohmann_json)  # parses --json back
endif()
if(TARGET test_cli)
  add_dependencies(test_cli kelvoru-cli)
  target_compile_definitions(test_cli PRIVATE KELVORU_CLI="$<TARGET_FILE:kelvoru-cli>"
                                               KELVORU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
if(TARGET test_cli)
  # The command-line parser itself, for the size table.
  target_link_libraries(test_cli PRIVATE kelvoru_cli)
endif()
