#pragma once
// The main window's accelerator table: a key with its modifiers and the
// command it sends. Several keys may send one command.

#include <QKeySequence>

#include <span>

struct AcceleratorDef {
    QKeyCombination key;
    int id;
};

std::span<const AcceleratorDef> MainAccelerators();
