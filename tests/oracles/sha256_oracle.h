// The SHA-256 the tests hold the program's digests against, from a library apart from the
// program's own hashing (Nettle on Linux, BCrypt on Windows): OpenSSL on Linux
// (sha256_oracle_posix.cpp), libgcrypt on Windows (sha256_oracle_windows.cpp; Debian has no
// mingw-w64 build of OpenSSL).
#pragma once

#include <string>

// The SHA-256 of bytes in lowercase hexadecimal, computed in one call.
std::string sha256_of(const std::string& bytes);
