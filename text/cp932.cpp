/*
 * Converts UTF-8 to CP932 with one iconv call into a buffer the size of the input, then trims off
 * the unwritten tail.
 */
#include "text/cp932.h"

#include <iconv.h>

bool to_cp932(const std::string& utf8, std::string& cp932) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // A CP932 character never takes more bytes than its UTF-8 form.
  std::string out(utf8.size(), '\0');
  char* in_at = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* out_at = out.data();
  size_t out_left = out.size();
  // Any iconv error or leftover input fails the call and leaves cp932 unchanged.
  const bool ok =
      iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<size_t>(-1) && in_left == 0;
  iconv_close(cd);
  if (!ok) return false;
  out.resize(out.size() - out_left);
  cp932 = std::move(out);
  return true;
}
