// Decodes any bytes as the marks of a year named by the first two bytes: a
// value that decodes must encode back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "progress/year_marks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t year = 5700 + ((data[0] << 8) | data[1]) % 200;
    const std::span<const uint8_t> bytes(data + 2, size - 2);
    const kelvo::DecodedYearMarks decoded = kelvo::DecodeYearMarks(year, bytes);
    if (decoded.marks &&
        kelvo::EncodeYearMarks(*decoded.marks) != std::vector(bytes.begin(), bytes.end()))
        std::abort();
    return 0;
}
