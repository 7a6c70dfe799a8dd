#pragma once
// The tag at the head of the program's own files: "NOLU_KEM_11" is the
// product, the kind and the version. Readers compare prefix and kind
// themselves; these functions only split.

#include <QString>

class CArchive;

// Splits `tag`. What is not found is left unchanged, so callers initialise
// the outputs. A prefix and a kind of up to 15 bytes are recognised.
void ParseTag(const QString& tag, QString& prefix, QString& kind, int& version);

// Reads one string from the archive and splits it. Raises CArchiveException
// when the file ends inside the tag.
bool ReadTagHeader(CArchive& ar, QString& prefix, QString& kind, int& version);

// "NOLU_KEM_%d" with the version: the tag a writer puts first.
QString MakeTag(const QString& format, int version);
