#pragma once
// The pages of the paper editor and the new-paper wizard: number fields with
// their arrows, combos and texts, exchanged with the page's target (a paper
// or a block) through the dialog-data routines.
//
// Saving runs in two strengths. While the user is still typing the page is
// saved quietly: a value that is not yet acceptable saves nothing and says
// nothing. When a field is left (and on OK) a refused value is reported and
// the focus goes back to its field; nothing is ever clamped silently.

#include "common/DialogData.h"
#include "paper/PolyPaper.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class CPaperFieldPage : public QWidget {
    Q_OBJECT
public:
    explicit CPaperFieldPage(const QString& caption, QWidget* parent = nullptr);

    // Fields into the target (save) or the target into the fields. False when
    // a value was refused (reported unless quiet); a quiet refusal changes nothing.
    virtual bool UpdateData(bool save, bool quiet = false) = 0;

    // The wizard's progress text (1178) above the fields, once AddProgress made it.
    void SetProgress(int groups, int current);

signals:
    // A field was typed in or stepped (false) or left (true).
    void edited(bool focusLost);
    // A template or a shape changed the target: every page reloads, the preview repaints.
    void targetChanged();

public:
    // Building the page (the wizard's pages share the editor's rows). Each
    // row goes into the form given (a group's, from AddGroup) or the page's own.
    QFormLayout* AddGroup(const QString& title);
    void AddProgress();
    QLineEdit* AddText(int id, const QString& label, QFormLayout* form = nullptr);
    // A number field with arrows over lower..upper (no arrows when they are equal).
    QLineEdit* AddNumber(int id, const QString& label, double lower, double upper, QFormLayout* form = nullptr);
    QComboBox* AddCombo(int id, const QString& label, bool editable, QFormLayout* form = nullptr);
    // Called when the field gets the focus (the ruled-line sample follows it).
    void OnFocus(QLineEdit* field, std::function<void()> handler);
    void AddRow(QWidget* widget, const QString& label, QFormLayout* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A field of the page whose typing and leaving are reported as edited().
    QLineEdit* newField(int id);

    QVBoxLayout* m_pageLayout;
    QFormLayout* m_form;
    QLabel* m_progress = nullptr;
    QList<std::pair<QLineEdit*, std::function<void()>>> m_focusHandlers;
};

// Copies to try a page's values on.
std::unique_ptr<CPaperInfo> ScratchCopy(const CPaperInfo& block);
std::unique_ptr<CPolyPaper> ScratchCopy(const CPolyPaper& paper);

// A number field of a page: an empty field keeps the value, a value taken
// from the field must lie in lower..upper.
void ExchangeInRange(CDataExchange& dx, int id, int& value, int lower, int upper);
void ExchangeInRange(CDataExchange& dx, int id, float& value, float lower, float upper);
void ExchangeInRange(CDataExchange& dx, int id, double& value, double lower, double upper);

// A page whose fields belong to one paper or block of the caller's.
template <class Target>
class CPaperTargetPage : public CPaperFieldPage {
public:
    using CPaperFieldPage::CPaperFieldPage;

    void SetTarget(Target* target) { m_pTarget = target; }
    Target* GetTarget() const { return m_pTarget; }

    bool UpdateData(bool save, bool quiet = false) override
    {
        if (!m_pTarget)
            return true;
        if (!save)
            return UpdateDialogData(this, false, [this](CDataExchange& dx) { Exchange(dx, *m_pTarget); });
        // The fields are tried on a scratch copy first: a refused value changes nothing.
        std::unique_ptr<Target> scratch = ScratchCopy(*m_pTarget);
        const auto onScratch = [&](CDataExchange& dx) { Exchange(dx, *scratch); };
        if (!(quiet ? CheckDialogData(this, onScratch) : UpdateDialogData(this, true, onScratch)))
            return false;
        return UpdateDialogData(this, true, [this](CDataExchange& dx) { Exchange(dx, *m_pTarget); });
    }

protected:
    virtual void Exchange(CDataExchange& dx, Target& target) = 0;

private:
    Target* m_pTarget = nullptr;
};
