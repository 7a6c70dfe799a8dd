#pragma once
// The picture on the system clipboard as the two blocks of a CDib.

#include "imaging/Dib.h"

// Both outputs are first cleared. When the clipboard holds a picture, `header`
// receives its info header with colour table and `bits` its bottom-up rows
// (1 bit for monochrome pictures, 8 bits with a palette for indexed ones,
// 24 bits for every other kind). The caller owns both blocks and tests both.
void GetClipboardDib(CDib::Block& bits, CDib::Block& header);
