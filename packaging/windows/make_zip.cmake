# Run by the target windows_zip (cmake -P): lays out the folder a Windows user unpacks and
# zips it. Inputs, as -D definitions: ZIP (the zip to make), FOLDER (the folder's name inside
# it), STAGE (an empty place to lay it out), PROGRAMS (the .exe files, ;-separated), LOCALE
# (the build's locale folder, <code>/LC_MESSAGES/kelvoru.mo), LANGUAGES, README (the text with
# @VERSION@) and VERSION. The README gets Windows' line ends, so that Notepad shows its lines.
file(REMOVE_RECURSE ${STAGE})
set(top ${STAGE}/${FOLDER})
file(MAKE_DIRECTORY ${top})
foreach(program ${PROGRAMS})
  file(COPY ${program} DESTINATION ${top})
endforeach()
foreach(language ${LANGUAGES})
  file(COPY ${LOCALE}/${language}/LC_MESSAGES/kelvoru.mo
       DESTINATION ${top}/locale/${language}/LC_MESSAGES)
endforeach()
file(READ ${README} text)
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${top}/README.txt "${text}")
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${FOLDER}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not make ${ZIP}")
endif()
