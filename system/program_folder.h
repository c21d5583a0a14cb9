// The program's folders (where its file is, the one it works in) and the language the
// system's user works in.
// program_folder_posix.cpp and program_folder_windows.cpp implement it.
#pragma once

#include <string>
#include <vector>

// The folder of the running program's file (UTF-8, no trailing separator); empty when the
// system does not say.
std::string program_folder();
// The two-letter (ISO 639) code of the language of the user's system interface, where the
// system has one setting for it (GetUserDefaultUILanguage on Windows); empty elsewhere, where
// the locale's environment variables say it.
std::string user_interface_language();
// Makes name (UTF-8) the folder the program works in (chdir). False with errno.
bool enter_folder(const char* name);
// The program's arguments in UTF-8, argv[0] first: argv itself on POSIX systems; on Windows,
// whose argv is in the ANSI code page (a folder named in Japanese would lose its name), the
// wide command line split as the C runtime splits it.
std::vector<std::string> program_arguments(int argc, char** argv);
