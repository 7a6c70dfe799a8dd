#pragma once
// The wizard's last page: its Finish button ("作成") makes the paper.

#include <QWidget>

class CKemwizCategory : public QWidget {
    Q_OBJECT
public:
    explicit CKemwizCategory(QWidget* parent = nullptr);
};
