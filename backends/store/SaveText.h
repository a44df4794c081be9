#pragma once
// A portable text of every entry of a save, for players who move to another machine:
//
//   stackworks-save 1
//   i Fac_1_Unlocked 1
//   f Global_Volume 0.5
//   s Global_Coin 1.5E+20
//   end 3 5f0c8e2a9b1d4c37
//
// One line per entry in key order: the type (i: 32-bit int, f: 32-bit float, s: string), the
// key and the value, separated by one space. Keys and strings are written in printable ASCII:
// every byte outside "!".."~", "%" and '"' becomes %XX, and an empty text is written "".
// Floats are written with the digits that read back exactly. The last line holds the number of
// entries and a checksum (64-bit FNV-1a, hex) of every line before it, so a text damaged on
// the way is refused instead of half read. Line ends may be "\n" or "\r\n".

#include <string>
#include <string_view>

#include "backends/store/SaveFile.h"

namespace backends {

std::string EncodeSaveText(const SaveEntries& entries);

// False with an error naming the line when the text is not exactly such a save; `out` is
// then left empty.
bool DecodeSaveText(std::string_view text, SaveEntries& out, std::string& error);

}  // namespace backends
