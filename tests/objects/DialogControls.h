#pragma once
// A control of an object dialog by its resource number (the number is the
// control's object name); a missing control fails the test.

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

template <class T>
T* Find(QWidget& dialog, int id)
{
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}
