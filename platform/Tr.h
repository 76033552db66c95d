// Every text a person reads goes through Tr. The message id is the Russian text itself, so with
// no catalogue (or a locale without one) the program reads exactly as it always has.
#pragma once

namespace platform {

// The text in the chosen language; `msgid` when there is no translation.
const char* Tr(const char* msgid);

}  // namespace platform

// Marks a text for the catalogue where it is stored (tables, templates) and translated later.
#define TR_NOOP(s) s
