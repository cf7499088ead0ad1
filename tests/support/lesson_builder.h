// Building small lesson streams record by record, for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/lesson_stream.h"

namespace kelvo {

struct TestRecord {
    uint8_t style;
    uint8_t second;
    std::string text;
};

// Whether a built stream has its closing record.
enum class StreamEnd { Closed, Open };

// The records, each {style, second, text, 0}, then the closing record (three
// zeros) unless the stream is left open.
inline std::vector<uint8_t> BuildLesson(const std::vector<TestRecord>& records,
                                        StreamEnd end = StreamEnd::Closed) {
    std::vector<uint8_t> stream;
    for (const TestRecord& r : records) AppendLessonRecord(stream, r.style, r.second, r.text);
    if (end == StreamEnd::Closed) stream.insert(stream.end(), {0, 0, 0});
    return stream;
}

}  // namespace kelvo
