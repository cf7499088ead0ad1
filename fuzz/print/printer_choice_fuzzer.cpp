// Reads any bytes as a stored printer choice: never a crash, and a record that
// reads as a choice writes back to exactly the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/print/printer_choice_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo;
    const std::optional<PrinterChoice> choice = ReadPrinterChoice({data, size});
    if (choice) {
        const std::vector<uint8_t> again = WritePrinterChoice(*choice);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    }
    return 0;
}
