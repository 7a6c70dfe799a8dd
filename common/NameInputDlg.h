#pragma once
// The one-line name dialog "追加": asks for a name (of a colour, for one).

#include <QDialog>
#include <QString>

class QLineEdit;

class CNameInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNameInputDlg(QWidget* parent = nullptr);

    QString Name() const { return m_strName; }
    void SetName(const QString& name);

    // The edit control 1090.
    QLineEdit* Edit() const { return m_edit; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_strName;
    QLineEdit* m_edit = nullptr;
};
