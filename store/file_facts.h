// file_facts: what the program checks about a name or an open file before it trusts it (its
// kind, links, owner, size, identity), and the few plain file calls that go with those checks,
// so that results/ and run/ ask them without an operating system header.
// file_facts_posix.cpp and file_facts_windows.cpp implement it. Failures set errno.
#pragma once

#include <cstdint>
#include <cstdio>

enum class FileKind { regular, directory, link, other };

struct FileFacts {
  FileKind kind = FileKind::other;
  uint64_t links = 0;       // names of the file (0: a folder that was removed)
  bool own = false;         // belongs to the user the program runs as (always on Windows)
  int64_t size = 0;         // bytes
  int64_t allocated = 0;    // bytes given to it on the disk
  uint64_t device = 0;      // device and index together name the file on this machine
  uint64_t index = 0;
  int64_t modified_ns = 0;  // last change, nanoseconds since the epoch
  unsigned permissions = 0; // POSIX permission bits (0777 mask); 0 on Windows
  uint64_t owner = 0, group = 0;
};

// The facts of name in the working folder, a link itself and not what it points to (lstat).
// False with errno (ENOENT: no such name).
bool name_facts(const char* name, FileFacts& facts);
// The same for what name leads to (stat), a link followed.
bool followed_facts(const char* name, FileFacts& facts);
// The facts of an open descriptor or stream.
bool descriptor_facts(int fd, FileFacts& facts);
bool stream_facts(FILE* f, FileFacts& facts);
// Whether the program may write name (the effective user's rights; a read-only file or folder
// says no).
bool may_write(const char* name);
// Has the names made, renamed or removed in the working folder written to the disk (where the
// system needs it asked: on Windows a rename written through is enough).
bool sync_working_folder();
// Opens name for reading only, no link followed and no wait on a FIFO; -1 with errno. A plain
// open (follow true) follows a link, as a file named by the user may be one.
int open_for_reading(const char* name, bool follow);
// Reads up to bytes bytes at the descriptor's position: the count, 0 at the end, -1 on failure.
int64_t read_some(int fd, void* block, size_t bytes);
// Closes a descriptor of open_for_reading or copy_descriptor, keeping errno.
void close_descriptor(int fd);
// A second descriptor of the stream's file, which stays open when the stream is closed; -1.
int copy_descriptor(FILE* f);
// Cuts or extends the file open on fd to size bytes (ftruncate), not counted by file_io's seam.
bool set_descriptor_size(int fd, int64_t size);
// Gives the file open on fd the owner (where the user may) and the permissions of the file
// that old describes, the one it replaces. The POSIX side keeps the permission bits in facts.
bool take_owner_and_mode(int fd, const FileFacts& old);
// The descriptor of a stream (fileno).
int stream_descriptor(FILE* f);
// A hint that fd is about to be read from start to end (read-ahead); nothing fails without it.
void advise_reading_in_order(int fd);
// Makes name an empty file, exclusively (no link followed), 0666 less the umask on POSIX
// systems. False with errno (EEXIST: the name is taken).
bool make_empty_file(const char* name);
// Renames from to to when no file has the name to, in one step: false with errno EEXIST when
// to is taken (renameat2 with RENAME_NOREPLACE; MoveFileExW without replacing).
bool rename_to_new_name(const char* from, const char* to);
