#include "text/mo_catalog.h"

#include <cstdint>
#include <utility>

namespace {

constexpr uint32_t mo_magic = 0x950412de;
constexpr uint32_t mo_magic_swapped = 0xde120495;
constexpr size_t header_bytes = 7 * 4;

// A view of the image that reads 32-bit words in the file's byte order, each read checked.
class Words {
 public:
  Words(std::string_view image, bool big_endian) : image_(image), big_endian_(big_endian) {}

  // The word at byte offset at; false when it does not lie wholly within the image.
  bool at(uint64_t offset, uint32_t& word) const {
    if (offset > image_.size() || image_.size() - offset < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(image_.data() + offset);
    word = big_endian_ ? uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3]
                       : uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0];
    return true;
  }

  // The string of the table entry (length, offset) at byte offset entry, up to its first NUL:
  // false when the entry or its string and the NUL after it do not lie within the image.
  bool string_at(uint64_t entry, std::string_view& text) const {
    uint32_t length = 0, offset = 0;
    if (!at(entry, length) || !at(entry + 4, offset)) return false;
    // offset + length + 1 <= size, in 64 bits so that no sum wraps.
    if (uint64_t{offset} + length >= image_.size() || image_[offset + length] != '\0')
      return false;
    text = std::string_view(image_.data() + offset);  // the first form: up to the first NUL
    return true;
  }

 private:
  std::string_view image_;
  bool big_endian_;
};

}  // namespace

bool MoCatalog::load(std::string image) {
  translations_.clear();
  image_.clear();
  if (image.size() < header_bytes || image.size() > max_image_bytes) return false;
  image_ = std::move(image);

  const auto* b = reinterpret_cast<const unsigned char*>(image_.data());
  const uint32_t little = uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0];
  if (little != mo_magic && little != mo_magic_swapped) {
    image_.clear();
    return false;
  }
  const Words words(image_, little == mo_magic_swapped);

  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  words.at(4, revision);
  words.at(8, count);
  words.at(12, originals);
  words.at(16, translations);
  // Revisions 0 and 1 (major 0, minor 0 or 1) share this layout; a later major would not.
  bool valid = revision >> 16 == 0;
  for (uint32_t i = 0; valid && i < count; ++i) {
    std::string_view original, translation;
    valid = words.string_at(uint64_t{originals} + uint64_t{i} * 8, original) &&
            words.string_at(uint64_t{translations} + uint64_t{i} * 8, translation);
    if (valid && !translation.empty()) translations_.emplace(original, translation.data());
  }
  if (!valid) {
    translations_.clear();
    image_.clear();
  }
  return valid;
}

const char* MoCatalog::find(std::string_view original) const {
  const auto found = translations_.find(original);
  return found == translations_.end() ? nullptr : found->second;
}
