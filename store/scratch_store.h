// scratch_store: parking numbers and transforms in the scratch files "i1.dat" … "i6.dat".
//
// A stored item is the byte image of the first bytes of a block: a BigReal cut after w words
// (8 + 2w bytes: int32 sign, int32 exponent, w int16 words, little-endian) or the len + 2
// doubles of a transform buffer. Each write replaces the whole file with the item followed
// by 1,024 zero bytes (over the reserved room of a file handed over by scratch_hold, which
// never changes length); each read takes the item back from the start of the file. Files are
// opened through file_io (no link is followed) and written and read in place with positioned
// transfers.
//
// A file is opened and closed within each call, unless a run keeps the files open
// (scratch_keep_open … scratch_close_files): then each name is opened at its first use and
// stays open, so that a transfer costs one or two system calls instead of seven. The file
// contents are the same either way.
//
// Failures do not stop the arithmetic: the first failed open, write, read (a short read
// included) or close is remembered with its file name in a sticky failure state, which the
// run checks at its own pace. Later calls still do their work and leave that first record
// alone. The state, like the open files, belongs to the one thread that runs the computation.
//
// A stop request is the one part that another thread (or a signal handler) may set: from the
// request on, the failure state reads as set, transfers do nothing, and the arithmetic's
// stages return at once (they look at the request on entry), so a run ends within one stage.
#pragma once

#include <cstddef>
#include <cstdint>

// Replaces the file name with the first bytes bytes of block and a pad of 1,024 zero bytes.
// Reads nothing of block beyond bytes. bytes < 0 is a failure and touches no file.
void scratch_write(int32_t bytes, const char* name, const void* block);

// Reads exactly bytes bytes from the start of the file name into the start of block; writes
// nothing beyond them. A long read (2 MiB or more) is cut into disjoint ranges of at least
// 1 MiB that the threads of bignum/spread.h read side by side (several threads copying out of
// the page cache at once), each range checked as a whole read is. (Writes stay whole: the file
// system takes the file's lock for each write, so threads writing one file would only queue.) Fewer bytes in the file is a failure; a failed read leaves the bytes
// all zero (a zero number or transform, never a mix of two items). bytes < 0 is a failure and
// touches no file or byte.
void scratch_read(int32_t bytes, const char* name, void* block);

// Reads parts of a stored item, anywhere in it, for a caller that combines it a block at a
// time. Records no failure itself: the caller decides what a failed read means.
class ScratchReader {
 public:
  explicit ScratchReader(const char* name);
  ~ScratchReader();
  ScratchReader(const ScratchReader&) = delete;
  ScratchReader& operator=(const ScratchReader&) = delete;

  // Reads bytes bytes at offset into block. False when this or an earlier step failed (then
  // nothing more is read).
  bool read_at(void* block, size_t bytes, int64_t offset);
  // The same for several threads at once, each reading its own bytes of the file (positioned
  // reads on the one descriptor): checked like read_at, but this read's outcome is only
  // returned, not kept; the caller collects the outcomes of all. False when the open failed.
  bool read_shared(void* block, size_t bytes, int64_t offset) const;
  // Lets the file go (closes it unless the run keeps it open). True when the open, every
  // read and the close succeeded. Called by the destructor if the caller did not.
  bool finish();

 private:
  // Whether bytes bytes at offset lie within the item (always, when its length is the file's).
  bool within(size_t bytes, int64_t offset) const;

  int fd_;
  bool held_;
  bool ok_;
  bool finished_ = false;
  int64_t end_ = -1;  // the item's end in a reserved file; -1: the file's end
};

// From now on, files stay open after their first use (for a run's many transfers).
void scratch_keep_open();
// Keeps fd, a descriptor of the file name that the caller made (exclusively, so that it is
// the run's own inode) with its room reserved, open as that file from now on, as
// scratch_keep_open does for files opened here: the name is never opened again, whatever is
// planted at it. Its length is never changed: each write goes over the room from its start,
// the store keeps the item's length itself, and a read past that length fails as a read past
// a file's end does. The store owns fd afterwards. False (fd closed) when the table of kept
// files has no room for it.
bool scratch_hold(const char* name, int fd);
// Closes every file kept open, recording a failed close, and goes back to opening and closing
// within each call. Harmless when nothing is kept open.
void scratch_close_files();

// The sticky failure state: true after a failure until scratch_clear_failure(), and while a
// stop is requested (system/stop_request.h), with no file named.
bool scratch_failed();
// Name of the file of the first failure, "" if none (long names are cut to 255 bytes).
const char* scratch_failure_file();
// The system's error number (errno) of the first failure when it was a store's failed open,
// write or close; 0 for any other failure (a short read among them), or none.
int scratch_failure_error();
// Records a failure of the file name unless one is recorded already; for other readers and
// writers of scratch files.
void scratch_set_failure(const char* name);
// Forgets the recorded failure (at the start of a run); a stop request stays.
void scratch_clear_failure();

