#pragma once
// The wizard's welcome page.

#include <QWidget>

class CKemwizExplain : public QWidget {
    Q_OBJECT
public:
    explicit CKemwizExplain(QWidget* parent = nullptr);
};
