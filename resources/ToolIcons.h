#pragma once
// The toolbar buttons' pictures, drawn by the program itself at the size
// asked for. A command without a picture of its own gets an empty icon.

#include <QIcon>
#include <QImage>

// The picture of the command's button, sizePx square, on a transparent ground.
QImage DrawToolImage(int id, int sizePx);
QIcon ToolIcon(int id, int sizePx);
