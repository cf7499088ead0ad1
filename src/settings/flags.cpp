#include "settings/flags.h"

namespace kelvo {

uint32_t Flags = 0;

}  // namespace kelvo
