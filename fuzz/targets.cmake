# The fuzz targets of fuzz/ and what each is built from. Included by fuzz/CMakeLists.txt (the
# libFuzzer build, KELVORU_FUZZ) and by tests/reliability.cmake (the replay of the corpora in
# the ordinary build).
set(kelvoru_fuzz_targets records parse options)
set(kelvoru_fuzz_dir ${PROJECT_SOURCE_DIR}/fuzz)

# kelvoru_fuzz_executable(name target driver...): the executable `name` of fuzz target
# `target` with the given driver sources (none for libFuzzer, which brings its own main).
function(kelvoru_fuzz_executable name target)
  add_executable(${name} ${kelvoru_fuzz_dir}/${target}_fuzz.cpp ${ARGN})
  target_link_libraries(${name} PRIVATE kelvoru_run)
  if(target STREQUAL "records")
    target_sources(${name} PRIVATE ${kelvoru_fuzz_dir}/work_dir.cpp)
  elseif(target STREQUAL "options")
    target_link_libraries(${name} PRIVATE kelvoru_cli)
  endif()
endfunction()
