# cmake -DROOT=<source tree> -P os_headers.cmake: fails when a source file of the programs
# outside system/ and store/ includes a header of the operating system (<unistd.h>, <fcntl.h>,
# <sys/...>, <signal.h>, <windows.h>). winapp/, the window of the Windows build, is written in
# the system's own window toolkit (user32 and the common controls, as app/ is written in Qt):
# <windows.h> is its toolkit's header, and no other header of the system is.
set(folders bignum fft fastmul text results run cli app winapp)
set(system_headers "unistd\\.h|fcntl\\.h|sys/[^>]*|signal\\.h|windows\\.h")
set(winapp_system_headers "unistd\\.h|fcntl\\.h|sys/[^>]*|signal\\.h")

set(faults "")
foreach(folder ${folders})
  file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  set(headers ${system_headers})
  if(folder STREQUAL "winapp")
    set(headers ${winapp_system_headers})
  endif()
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(${headers})>")
    if(includes)
      string(APPEND faults "${source} includes an operating system header: ${includes}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
