# Reliability: the replay of the fuzz corpora, and test_reliability, which runs the built
# kelvoru-cli against kills, full and read-only disks, odd directory states, a second run,
# memory limits and planted links (tests/reliability/, apart from the soak).
# The soak (reliability_soak, not part of make test) is built and run by `make soak`.

# The corpora of fuzz/corpus/, replayed once through each fuzz target's entry point with the
# small driver fuzz/replay_main.cpp (no libFuzzer needed).
include(${PROJECT_SOURCE_DIR}/fuzz/targets.cmake)
foreach(target ${kelvoru_fuzz_targets})
  kelvoru_fuzz_executable(fuzz_replay_${target} ${target} ${kelvoru_fuzz_dir}/replay_main.cpp)
  add_test(NAME fuzz_replay_${target}
           COMMAND fuzz_replay_${target} ${kelvoru_fuzz_dir}/corpus/${target})
  set_tests_properties(fuzz_replay_${target} PROPERTIES TIMEOUT ${kelvoru_test_timeout})
endforeach()

# test_reliability: tests/reliability/ without the soak, run against the built kelvoru-cli.
file(GLOB reliability_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reliability/*.cpp)
list(FILTER reliability_sources EXCLUDE REGEX "reliability/soak\\.cpp$")
kelvoru_platform_sources(reliability_sources)
add_executable(test_reliability ${reliability_sources})
find_package(nlohmann_json 3 REQUIRED)  # parses the --json documents back
target_link_libraries(test_reliability PRIVATE kelvoru_run kelvoru_test_oracles GTest::gtest_main
                      nlohmann_json::nlohmann_json)
target_compile_definitions(test_reliability PRIVATE KELVORU_CLI="$<TARGET_FILE:kelvoru-cli>")
add_dependencies(test_reliability kelvoru-cli)
gtest_discover_tests(test_reliability DISCOVERY_TIMEOUT 60
                     PROPERTIES ENVIRONMENT "KELVORU_BUILD_DIR=${PROJECT_BINARY_DIR}"
                                ENVIRONMENT_MODIFICATION "LC_ALL=set:C"
                                TIMEOUT ${kelvoru_test_timeout})

# reliability_soak: the long runs of tests/reliability/soak.cpp; `make soak` builds and runs it.
add_executable(reliability_soak EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/reliability/soak.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/reliability/cli_process_posix.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/reliability/work_dir_checks.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/reliability/kill_harness.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/reliability/kill_points_posix.cpp)
target_link_libraries(reliability_soak PRIVATE kelvoru_run kelvoru_test_oracles GTest::gtest_main)
target_compile_definitions(reliability_soak PRIVATE KELVORU_CLI="$<TARGET_FILE:kelvoru-cli>")
add_dependencies(reliability_soak kelvoru-cli)
