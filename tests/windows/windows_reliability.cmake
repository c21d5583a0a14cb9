# test_reliability under Wine: the reliability tests that hold on every system, run against the
# built kelvoru-cli.exe (CreateProcessW, a watchdog and TerminateProcess in
# reliability/cli_process_windows.cpp). Left out, POSIX only:
set(reliability_not_on_windows
    soak.cpp                # the long runs of make soak
    kill_test.cpp           # kills at each file-changing system call, under ptrace
    verify_test.cpp         # the file moved at verify's open, under ptrace
    short_writes_test.cpp   # writes shortened at the system call, under ptrace
    signals_test.cpp loop_endings_test.cpp  # SIGTERM, SIGHUP, SIGPIPE … at traced calls
    security_test.cpp       # symbolic links planted at traced calls, modes and umask
    directories_test.cpp    # FIFOs, permission bits and another user's files
    full_disk_test.cpp small_mounts.cpp memory_test.cpp  # tmpfs and /proc mounted in a namespace
    limits_test.cpp)        # RLIMIT_NPROC, RLIMIT_AS, closed descriptors 0-2, cgroups
file(GLOB reliability_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reliability/*.cpp)
kelvoru_platform_sources(reliability_sources)
foreach(left_out ${reliability_not_on_windows})
  list(REMOVE_ITEM reliability_sources ${CMAKE_CURRENT_SOURCE_DIR}/reliability/${left_out})
endforeach()
add_executable(test_reliability ${reliability_sources})
target_link_libraries(test_reliability PRIVATE kelvoru_run kelvoru_test_oracles GTest::gtest_main)
# nlohmann-json's headers in the cross prefix (cli/CMakeLists.txt).
target_include_directories(test_reliability PRIVATE ${KELVORU_WINDOWS_DEPS}/include)
add_dependencies(test_reliability kelvoru-cli)
# The program speaks Japanese, the system's own language, under the C locale (as the terminal
# program's tests under Wine run it).
add_test(NAME test_reliability COMMAND test_reliability)
set_tests_properties(test_reliability PROPERTIES TIMEOUT ${kelvoru_test_timeout}
                     ENVIRONMENT "LC_ALL=C.UTF-8"
                     ENVIRONMENT_MODIFICATION "LANG=unset:;LC_MESSAGES=unset:;LANGUAGE=unset:")
