// file_io: the one module through which kelvoru opens, reads, writes, closes, renames and
// removes its files, so that every failure path can be tested without a full disk.
//
// Files are C streams (FILE*) opened on a descriptor made with O_NOFOLLOW: a symbolic link
// planted at one of the program's fixed names is never followed. Created files get mode
// 0666 less the umask. Every open is checked before the descriptor is used: it must be a
// regular file (opened with O_NONBLOCK until that is known, so that a FIFO or a device at the
// name never makes the open wait), and a file opened for writing must have exactly one link
// (a hard link planted at the name would have the program overwrite another file). A failed
// check is a failed open: errno EINVAL for a file of another kind, EMLINK for a second link.
//
// Every call is counted (removals excepted), so that a test can make any one of them fail (store/file_io_seam.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

enum class IoOp { open = 0, read = 1, write = 2, close = 3, rename = 4, sync = 5 };

enum class IoMode {
  read,            // existing file, binary/text read ("r")
  write,           // create or truncate, write ("w+")
  append,          // create if missing, append only ("a")
  create_new,      // create exclusively (O_CREAT|O_EXCL), write; fails if the name exists
};

// Opens name in the working directory. Returns nullptr on failure (errno set).
FILE* io_open(const char* name, IoMode mode);

// Reads exactly bytes bytes into block. A short read (end of file) is a failure.
bool io_read(FILE* f, void* block, size_t bytes);

// Writes exactly bytes bytes from block. Returns false on any failure.
bool io_write(FILE* f, const void* block, size_t bytes);

// Flushes f and has the system write its data to the disk (fsync). Returns false on failure.
bool io_sync(FILE* f);

// Flushes and closes f (f may not be used afterwards, whatever the result). Returns false
// when the flush or the close failed, or when the stream had an error before.
bool io_close(FILE* f);

// Descriptors that a caller keeps open across many transfers (the scratch files of a run):
// positioned reads and writes, no stream, no buffer, one system call each as a rule. The
// seam counts them as the stream calls above: io_open_descriptor as an open, io_read_at as a
// read, io_write_at, io_set_size and io_reserve as writes, io_close_descriptor as a close.
//
// Opens name for reading and writing (O_NOFOLLOW), without emptying it; creates it (mode 0666
// less the umask) when create is true. Returns the descriptor, or -1 on failure (errno set).
int io_open_descriptor(const char* name, bool create);
// Creates name exclusively (O_CREAT|O_EXCL, no link followed, mode 0666 less the umask) for
// reading and writing; counted as an open. Whoever keeps this descriptor writes the inode it
// created, whatever is done to the name meanwhile. Returns -1 on failure (errno set).
int io_create_descriptor(const char* name);
// Reads exactly bytes bytes at offset into block; fewer bytes in the file is a failure.
bool io_read_at(int fd, void* block, size_t bytes, int64_t offset);
// Writes exactly bytes bytes from block at offset, followed by tail_bytes bytes from tail (one
// system call for both as a rule). Returns false on any failure.
bool io_write_at(int fd, const void* block, size_t bytes, int64_t offset,
                 const void* tail = nullptr, size_t tail_bytes = 0);
// Sets the file's length to size bytes (cutting or extending with zero bytes).
bool io_set_size(int fd, int64_t size);
// Gives the file its first size bytes of room on the disk, all of it allocated now (the file
// reads as zero bytes where nothing was written): fallocate(2) where the file system has it,
// else the bytes written out as zeros. Counted as a write. False with errno on failure.
bool io_reserve(int fd, int64_t size);
// Closes fd (it may not be used afterwards, whatever the result).
bool io_close_descriptor(int fd);

// remove(2) and rename(2) of names in the working directory; true on success.
// io_remove of a missing name counts as success. The seam counts io_rename (not io_remove,
// which only ever cleans up after a failure).
bool io_remove(const char* name);
bool io_rename(const char* from, const char* to);


// Transfer seam: the next system call that io_read_at (op = read) or io_write_at (op = write)
// makes, and every every-th one after it, is interrupted (fails with EINTR, moving nothing)
// or is asked for about half of what is left (at least one byte), as a signal or the kernel
// may do; every ≤ 0 disarms (interruptions need every ≥ 2, or no call would get through).
// The transfers must still move every byte to its place.
enum class IoHiccup { interrupted, short_transfer };
void io_hiccup(IoOp op, IoHiccup kind, long every);
