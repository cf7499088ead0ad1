#include "platform/qt_keys.h"

#include <Qt>

namespace kelvo {
namespace {

struct KeyPair {
    int qtKey;
    int code;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Return, kVkReturn}, {Qt::Key_Enter, kVkReturn}, {Qt::Key_PageUp, kVkPrior},
    {Qt::Key_PageDown, kVkNext}, {Qt::Key_End, kVkEnd},      {Qt::Key_Home, kVkHome},
    {Qt::Key_Left, kVkLeft},     {Qt::Key_Up, kVkUp},        {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},
};

}  // namespace

int KeyCodeOf(int qtKey) {
    for (const KeyPair& pair : kKeys)
        if (pair.qtKey == qtKey) return pair.code;
    return 0;
}

}  // namespace kelvo
