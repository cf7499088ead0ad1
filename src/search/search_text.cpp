/*
 * Defines the one search text buffer, zero-filled and so initially empty.
 */
#include "search/search_text.h"

namespace kelvo {

char SearchText[kSearchTextCapacity] = {};

}  // namespace kelvo
