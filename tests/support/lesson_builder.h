// Building small lesson streams record by record, for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct TestRecord {
    uint8_t style;
    uint8_t second;
    std::string text;
};

// The records, each {style, second, text, 0}, then the closing record (three
// zeros) unless withEnd is false.
inline std::vector<uint8_t> BuildLesson(const std::vector<TestRecord>& records,
                                        bool withEnd = true) {
    std::vector<uint8_t> stream;
    for (const TestRecord& r : records) {
        stream.push_back(r.style);
        stream.push_back(r.second);
        stream.insert(stream.end(), r.text.begin(), r.text.end());
        stream.push_back(0);
    }
    if (withEnd) stream.insert(stream.end(), {0, 0, 0});
    return stream;
}

}  // namespace kelvo
