#pragma once
// The picture embedded in an .nlq sticker record: a header block (info header
// and colour table) and a pixel block, each behind its size. Documents are
// outside input, so both sizes are checked against the header they announce
// and against the bytes left before anything is allocated.

#include "imaging/Dib.h"

class CArchive;

namespace DocumentPicture {

struct Blocks {
    CDib::Block header;
    CDib::Block bits;
};

// Reads the two blocks of the given sizes. Raises CArchiveException when the
// sizes cannot belong to a picture this program can hold, or the file is short.
Blocks ReadBlocks(CArchive& ar, int32_t headerSize, int32_t imageSize);

// Writes a picture block straight to the archive's device after what is
// buffered, so that big pictures are not copied once more on their way out.
// Raises CArchiveException when the device refuses the bytes.
void WriteBlock(CArchive& ar, const void* data, qint64 size);

// True when `header` of `headerSize` bytes describes an uncompressed
// bottom-up picture whose colour table fits the block and whose rows need at
// most `imageSize` bytes.
bool IsAcceptableHeader(const BYTE* header, quint64 headerSize, quint64 imageSize);

} // namespace DocumentPicture
