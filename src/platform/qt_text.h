// The program's UTF-16 text as a QString.
#pragma once

#include <QString>
#include <string_view>

namespace kelvo {

// The units copied as they are: no byte-order mark is read or dropped, so a
// text that starts with U+FEFF or U+FFFE keeps it.
inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

}  // namespace kelvo
