// Text is UTF-8 in memory and Windows-1251 in the data files.
#pragma once

#include <string>

namespace platform {

std::string Cp1251ToUtf8(const std::string& bytes);
// A character the code page cannot hold becomes '?'; edits refuse such text before it gets here.
std::string Utf8ToCp1251(const std::string& utf8);
bool IsCp1251Text(const std::string& utf8);
// Number of characters, which is the number of Windows-1251 bytes the text takes.
size_t Cp1251Length(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace platform
