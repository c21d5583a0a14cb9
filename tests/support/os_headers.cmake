# cmake -DROOT=<source tree> -P os_headers.cmake: fails when a source file of the programs
# outside system/ and store/ includes a header of the operating system (<unistd.h>, <fcntl.h>,
# <sys/...>, <signal.h>, <windows.h>).
set(folders bignum fft fastmul text results run cli app)

set(faults "")
foreach(folder ${folders})
  file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} includes
         REGEX "^[ \t]*#[ \t]*include[ \t]*<(unistd\\.h|fcntl\\.h|sys/[^>]*|signal\\.h|windows\\.h)>")
    if(includes)
      string(APPEND faults "${source} includes an operating system header: ${includes}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
