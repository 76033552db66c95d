#include "platform/Tr.h"

namespace platform {

const char* Tr(const char* msgid) { return msgid; }

}  // namespace platform
