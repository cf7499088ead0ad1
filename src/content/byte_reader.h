// A bounds-checked reader of outside bytes with a sticky ok flag.
//
// Every read is tested against the end of the span it was given; a read past
// the end takes nothing, yields zero (or an empty span) and clears ok, and once
// ok is cleared every later read does the same. A header can so be read
// straight through and checked once. The reader never reads outside its span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kelvo {

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }

    // An unsigned 16-bit big-endian integer.
    uint32_t ReadBig16() {
        if (!Has(2)) return 0;
        const uint32_t value = (uint32_t{bytes_[position_]} << 8) | bytes_[position_ + 1];
        position_ += 2;
        return value;
    }
    // The next `count` bytes, in place.
    std::span<const uint8_t> Take(size_t count) {
        if (!Has(count)) return {};
        const std::span<const uint8_t> taken = bytes_.subspan(position_, count);
        position_ += count;
        return taken;
    }
    void Skip(size_t count) { Take(count); }

  private:
    bool Has(size_t count) {
        if (ok_ && count <= remaining()) return true;
        ok_ = false;
        return false;
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace kelvo
