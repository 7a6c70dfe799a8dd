#pragma once
// The few texts of Qt's own dialogs that Qt's Japanese catalogue leaves in
// English (the print dialog's two-sided printing and page choice, the file
// dialog's kinds of entries). Installed after the catalogue, it is asked
// first and answers only these.

#include <QTranslator>

class CQtJapaneseTexts : public QTranslator {
    Q_OBJECT
public:
    explicit CQtJapaneseTexts(QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
