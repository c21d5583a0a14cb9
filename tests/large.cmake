# check_large: the cases of tests/large/check_large.cpp, too long for make test; `make check-large`
# builds and runs it.
add_executable(check_large EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/large/check_large.cpp)
target_link_libraries(check_large PRIVATE kelvoru_run kelvoru_test_oracles GTest::gtest_main)
