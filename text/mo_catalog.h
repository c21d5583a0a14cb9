// A compiled message catalog (a GNU .mo file, as msgfmt writes it) read without gettext: the
// Windows build's catalogs (text/message_catalog_windows.cpp).
//
// The layout (gettext's manual, "The Format of GNU MO Files"): a header of 32-bit words in the
// byte order the magic number 0x950412de shows, namely the magic, the revision, the number of
// strings N, the offset of the table of original strings and that of the table of translations
// (each N pairs of length and offset, the strings in the original table sorted), then the hash
// table's size and offset, unused here. Each string is its length in bytes followed by a NUL.
// An original with a plural form holds the singular, a NUL and the plural; its translation
// the forms, NUL-separated; only the singular and the first form are used.
//
// A catalog comes from a file anyone may have replaced, so every length and offset is checked
// against the image before a byte of it is read: a malformed image is refused whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class MoCatalog {
 public:
  // The largest image taken: a catalog of this program is a few tens of kilobytes.
  static constexpr size_t max_image_bytes = size_t{16} << 20;

  // Takes image (a whole .mo file) as the catalog. False, with the catalog left empty, when it
  // is not a .mo file of revision 0 or 1, or a table or string lies (wholly or partly) past its
  // end or lacks its NUL, or it is larger than max_image_bytes.
  bool load(std::string image);

  // The translation of original (its first form), nullptr when the catalog has none: not
  // there, or translated by the empty string (as gettext takes it). The text lives as long as
  // the catalog and its next load.
  const char* find(std::string_view original) const;

  // The number of translations held.
  size_t size() const { return translations_.size(); }

 private:
  std::string image_;
  // Each original's singular to the start of its translation, both within image_.
  std::unordered_map<std::string_view, const char*> translations_;
};
