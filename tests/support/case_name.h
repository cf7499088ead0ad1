// Names for the cases of parameterised tests, so that CTest names hold words
// rather than the bytes of a case's record.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace kelvo {

// The letters and digits of text, each other run of characters one underscore,
// then the case's index, which keeps the names unique (GoogleTest wants only
// letters, digits and underscores).
inline std::string CaseName(std::string_view text, size_t index) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() != '_') name += '_';
    return name + std::to_string(index);
}

}  // namespace kelvo
