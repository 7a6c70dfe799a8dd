#pragma once
// The faces the text dialogs offer, in two groups: the Japanese faces (the
// Windows faces that documents name, which are drawn with their IPA
// substitutes, and the installed Japanese families) and every other
// installed family. Neither group holds vertical "@" faces or repeats a
// face; each is sorted.

#include <QStringList>

struct ScreenFaces {
    QStringList japanese;
    QStringList others;

    static ScreenFaces Collect();
    // A list of faces as the groups hold it: no vertical "@" face, no empty
    // name, no repeat, sorted.
    static void Tidy(QStringList& faces);
};
