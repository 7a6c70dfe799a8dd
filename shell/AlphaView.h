#pragma once
// The transparency bar: the bottom row of the right-hand column, one line
// with a slider that shows the selected object's transparency and sets the
// selected objects' transparency when the user lets go of it. Moving the
// slider by keyboard only changes the number shown.

#include "document/DocumentHost.h"
#include "shell/FramePanes.h"

#include <QWidget>

class CFrameRelay;
class QLabel;
class QLineEdit;
class QSlider;

class CAlphaView : public QWidget, public CTransparencyPane, public CDocumentView {
    Q_OBJECT
public:
    static constexpr int kValueEdit = 1090;
    static constexpr int kSlider = 1303;

    explicit CAlphaView(QWidget* parent = nullptr);
    ~CAlphaView() override;

    // Where the chosen value goes; by default the main frame (nothing when there is none).
    void SetRelay(CFrameRelay* relay) { m_relay = relay; m_relaySet = true; }

    QSlider* Slider() const { return m_slider; }
    QLineEdit* ValueEdit() const { return m_edit; }
    const QString& ValueText() const { return m_strValue; }

    // ---- CTransparencyPane ----
    QWidget* PaneWidget() override { return this; }
    void ShowTransparency(int percent) override;

    // ---- CDocumentView ----
    int GetViewKind() const override { return alphaView; }
    void RedrawNow(bool /*erase*/) override { update(); }
    Size ClientSize() const override { return {width(), height()}; }
    // One line that fits any width: nothing to scroll.
    void UpdateScrollLayout(bool /*keepRelative*/) override {}
    // The bar shows a transparency only (ShowTransparency), never a list.
    void ShowObjectList(CObjectList* /*objects*/) override {}
    void HoldUpdates(bool /*hold*/) override {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onSliderMoved(int position);
    void onSliderReleased();
    CFrameRelay* relay() const;

    QLabel* m_caption = nullptr;
    QLineEdit* m_edit = nullptr;
    QLabel* m_percent = nullptr;
    QSlider* m_slider = nullptr;
    QString m_strValue = QStringLiteral("0");
    CFrameRelay* m_relay = nullptr;
    bool m_relaySet = false;
};
