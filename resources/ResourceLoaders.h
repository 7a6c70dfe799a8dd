#pragma once
// The icons and cursors of the program, handed to the shared controls below
// the shell (common/ResourceLookup) when the program starts: the object
// list's type icons, the drag, sticker, text and picture cursors and the
// link hand.

void InstallResourceLoaders();
