# cmake -DROOT=<source tree> -P os_headers.cmake: fails when a source file of the programs
# outside system/ and store/ includes a header of the operating system (<unistd.h>, <fcntl.h>,
# <sys/...>, <signal.h>, <windows.h>), or when a file of the list below, which still does
# and is yet to move its calls into system/ or store/, no longer does (so the list stays exact).
set(folders bignum fft fastmul text results run cli app)
set(yet_to_move app/display_check.cpp app/signal_stop.cpp)

set(faults "")
foreach(folder ${folders})
  file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} includes
         REGEX "^[ \t]*#[ \t]*include[ \t]*<(unistd\\.h|fcntl\\.h|sys/[^>]*|signal\\.h|windows\\.h)>")
    list(FIND yet_to_move ${source} listed)
    if(includes AND listed EQUAL -1)
      string(APPEND faults "${source} includes an operating system header: ${includes}\n")
    elseif(NOT includes AND NOT listed EQUAL -1)
      string(APPEND faults "${source} no longer includes an operating system header: "
                           "take it off the list in tests/support/os_headers.cmake\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
