#pragma once
// "ノルク動作設定": the program's settings in five pages. Building the sheet
// reads every value (each page in its constructor), so a page that is never
// shown still writes back what it read. The sheet applies nothing itself:
// SaveSettings, which the caller runs after OK, writes every value to the
// settings store and each reader takes it up the next time it reads.

#include <QDialog>

#include <functional>

class CDataExchange;
class QTabWidget;

// One page: its values live in members and go to and from its controls by
// dialog data exchange when the page is shown and when it is left.
class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    CPropertyPage(const QString& title, QWidget* parent = nullptr);

    QString Title() const { return m_title; }
    // Loading puts the values into the controls; saving reads and validates
    // them (false: refused, the message has been shown).
    bool UpdateData(bool saveAndValidate);
    // Shown for the first time or again: the controls take the values.
    virtual void OnSetActive();
    // Left (another page, or OK): the values take the controls; false keeps the page.
    virtual bool OnKillActive();
    virtual void SaveSettings() const = 0;

protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;

private:
    QString m_title;
};

class CPropertyPage1;
class CPropertyPage2;
class CPropertyPage3;
class CPropertyPage4;
class CPropertyPage6;

class CAppPropery : public QDialog {
    Q_OBJECT
public:
    explicit CAppPropery(QWidget* parent = nullptr);
    ~CAppPropery() override;

    // IDOK or IDCANCEL.
    int DoModal();
    // Writes every value of every page, shown or not.
    void SaveSettings() const;

    // The OK button: the active page is validated first and the sheet stays when it refuses.
    bool OnOK();
    // Makes page `index` (0..4) the active one; false when the page being left refuses.
    bool SetActivePage(int index);
    int GetActiveIndex() const;
    int GetPageCount() const { return 5; }
    CPropertyPage* GetPage(int index) const;

    CPropertyPage1& Page1() const { return *m_page1; }
    CPropertyPage2& Page2() const { return *m_page2; }
    CPropertyPage3& Page3() const { return *m_page3; }
    CPropertyPage4& Page4() const { return *m_page4; }
    CPropertyPage6& Page6() const { return *m_page6; }

    // Runs the sheet modally over `owner` and saves on OK; true after OK.
    // Replaceable so that no test ever waits on the modal sheet; while a
    // scripted answerer stands in for the user (UserPrompt), the real sheet
    // is not shown and counts as cancelled.
    static bool Run(QWidget* owner);
    using Runner = std::function<bool(QWidget* owner)>;
    // An empty runner puts the real sheet back.
    static void SetRunner(Runner runner);

private:
    void onTabChanged(int index);

    CPropertyPage1* m_page1;
    CPropertyPage2* m_page2;
    CPropertyPage3* m_page3;
    CPropertyPage4* m_page4;
    CPropertyPage6* m_page6;
    QTabWidget* m_tabs;
    int m_activeIndex = 0;
    bool m_switching = false;
};
