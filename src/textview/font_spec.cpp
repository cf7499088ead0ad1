#include "textview/font_spec.h"

namespace kelvo {

FontSpec ProgramFont;

}  // namespace kelvo
