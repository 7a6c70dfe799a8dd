#pragma once
// Stand-ins for the document and the views that record what the main frame
// asks of them, and a settings store of the test's own.

#include "QtPrinters.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "shell/FrameDocument.h"
#include "shell/FramePanes.h"
#include "support/TempProgramFolder.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>

// A program folder with Nolu.ini in it as the settings store.
struct IniSettings {
    TempProgramFolder folder;
    QString iniPath;

    IniSettings() : iniPath(folder.File(QStringLiteral("Nolu.ini")))
    {
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(iniPath));
    }
};

// A target that handles a set of commands and records what it ran.
class RecordingTarget : public CCommandTarget {
public:
    explicit RecordingTarget(QString name, QSet<int> handled = {}) : m_name(std::move(name)), m_handled(handled) {}

    bool handles(int id) const override { return m_handled.contains(id); }
    void execute(int id) override
    {
        log.append(QStringLiteral("%1:%2").arg(m_name).arg(id));
        if (sharedLog)
            sharedLog->append(log.last());
    }
    bool updateState(int, bool&, bool&) override { return false; }

    QStringList log;
    QStringList* sharedLog = nullptr;

private:
    QString m_name;
    QSet<int> m_handled;
};

// The document side of the frame, as the document will implement it.
class FakeFrameDocument : public CFrameDocument {
public:
    explicit FakeFrameDocument(QSet<int> handled = {}) : m_handled(handled) {}

    bool handles(int id) const override { return m_handled.contains(id); }
    void execute(int id) override { calls.append(QStringLiteral("execute %1 at mode %2").arg(id).arg(editMode)); }
    bool updateState(int, bool&, bool&) override { return false; }
    QString GetTitle() const override { return title; }

    int GetEditMode() const override { return editMode; }
    void SetEditMode(int mode) override
    {
        editMode = mode;
        calls.append(QStringLiteral("SetEditMode %1").arg(mode));
    }
    bool CanCloseFrame() override
    {
        calls.append(QStringLiteral("CanCloseFrame"));
        return allowClose;
    }
    void SetModifiedFlag(bool modified) override { calls.append(QStringLiteral("SetModifiedFlag %1").arg(modified)); }
    void RedrawPreview(int full) override { calls.append(QStringLiteral("RedrawPreview %1").arg(full)); }

    int OnObjectMessage(int message, const CObjectMessageParam& param) override
    {
        calls.append(QStringLiteral("OnObjectMessage %1 [%2] %3").arg(message).arg(join(param.indices)).arg(param.value));
        return 1;
    }
    bool AddNewObject(int type, const Rect* rect, CNolObject* object) override
    {
        calls.append(QStringLiteral("AddNewObject %1 %2 %3").arg(type).arg(rect ? "rect" : "null").arg(object ? "object" : "null"));
        return true;
    }
    void MoveObjectInZOrder(int index, int target) override
    {
        calls.append(QStringLiteral("MoveObjectInZOrder %1 %2").arg(index).arg(target));
    }
    int GetGridMetrics(CGridInfo&) override
    {
        calls.append(QStringLiteral("GetGridMetrics"));
        return 0;
    }
    void SetObjectPosition(const std::vector<int>& indices) override
    {
        calls.append(QStringLiteral("SetObjectPosition [%1]").arg(join(indices)));
    }
    void CopyObjectPosition(CNolObject*) override { calls.append(QStringLiteral("CopyObjectPosition")); }
    void ApplyObjectPosition(const std::vector<int>& indices) override
    {
        calls.append(QStringLiteral("ApplyObjectPosition [%1]").arg(join(indices)));
    }
    void CenterObjects(const std::vector<int>& indices, bool horizontal, bool vertical, bool inSticker) override
    {
        calls.append(QStringLiteral("CenterObjects [%1] %2 %3 %4")
                         .arg(join(indices))
                         .arg(horizontal)
                         .arg(vertical)
                         .arg(inSticker));
    }
    void LockObjects(const std::vector<int>& indices) override
    {
        calls.append(QStringLiteral("LockObjects [%1]").arg(join(indices)));
    }
    void UnlockObjects(const std::vector<int>& indices) override
    {
        calls.append(QStringLiteral("UnlockObjects [%1]").arg(join(indices)));
    }
    void DeleteObjects(const std::vector<int>* indices) override
    {
        calls.append(QStringLiteral("DeleteObjects %1").arg(indices ? "list" : "selection"));
    }
    bool GetSelectedObjectTransparency(int& percent) const override
    {
        percent = selectedTransparency;
        return selectedTransparency >= 0;
    }

    bool HasCurrentSticker() const override { return hasSticker; }
    bool GetCurrentPictureInfo(CStickerPictureInfo& info) const override
    {
        info = picture;
        return picture.byteSize != 0;
    }
    double GetZoom(int) const override { return zoom; }
    double GetPixelsPerMillimeter(int) const override { return pixelsPerMm; }
    void ViewToMillimeters(int x, int y, double& xMm, double& yMm) const override
    {
        xMm = x / 10.0;
        yMm = y / 10.0;
    }
    void GetDragPoints(Point& press, Point& current) const override
    {
        press = dragPress;
        current = dragCurrent;
    }
    bool GetStickerSizeMm(int sticker, double& widthMm, double& heightMm) const override
    {
        widthMm = 86.0;
        heightMm = 54.5;
        return sticker == stickerWithBlock;
    }
    DWORD GetTotalPictureBytes() const override { return totalBytes; }

    static QString join(const std::vector<int>& values)
    {
        QStringList parts;
        for (int value : values)
            parts.append(QString::number(value));
        return parts.join(u',');
    }

    int editMode = 2;
    QString title = QStringLiteral("無題");
    bool allowClose = true;
    int selectedTransparency = -1;
    bool hasSticker = true;
    CStickerPictureInfo picture;
    double zoom = 1.0;
    double pixelsPerMm = 4.0;
    Point dragPress;
    Point dragCurrent;
    int stickerWithBlock = -1;
    DWORD totalBytes = 0;
    QStringList calls;

private:
    QSet<int> m_handled;
};

class FakeEditView : public QAbstractScrollArea, public CEditViewPane {
public:
    explicit FakeEditView(QSet<int> handled = {}) : m_handled(handled) { setObjectName(QStringLiteral("fakeEdit")); }
    QWidget* PaneWidget() override { return this; }
    bool handles(int id) const override { return m_handled.contains(id); }
    void execute(int id) override { log.append(QStringLiteral("edit:%1").arg(id)); }
    bool updateState(int, bool&, bool&) override { return false; }
    Point ScrollPosition() const override { return scroll; }
    bool HasMouseCapture() override { return captured; }

    Point scroll;
    bool captured = false;
    QStringList log;

private:
    QSet<int> m_handled;
};

class FakeObjectView : public QWidget, public CObjectListPane {
public:
    explicit FakeObjectView(QSet<int> handled = {}) : m_handled(handled) { setObjectName(QStringLiteral("fakeObjects")); }
    QWidget* PaneWidget() override { return this; }
    bool handles(int id) const override { return m_handled.contains(id); }
    void execute(int id) override { log.append(QStringLiteral("objects:%1").arg(id)); }
    bool updateState(int, bool&, bool&) override { return false; }
    void SetObjectList(CObjectList* objects) override { log.append(objects ? "SetObjectList" : "SetObjectList null"); }
    void OnDocumentSelection() override { log.append(QStringLiteral("OnDocumentSelection")); }
    void SetUpdatingFlag(int flag) override { log.append(QStringLiteral("SetUpdatingFlag %1").arg(flag)); }

    QStringList log;

private:
    QSet<int> m_handled;
};

class FakePreview : public QWidget, public CPreviewPane {
public:
    FakePreview() { setObjectName(QStringLiteral("fakePreview")); }
    QWidget* PaneWidget() override { return this; }
    int HitTestSticker(Point client) const override { return client.x < 50 ? hitSticker : -1; }
    int hitSticker = -1;
};

class FakeTransparencyBar : public QWidget, public CTransparencyPane {
public:
    FakeTransparencyBar() { setObjectName(QStringLiteral("fakeAlpha")); }
    QWidget* PaneWidget() override { return this; }
    void ShowTransparency(int percent) override { shown.append(percent); }
    QList<int> shown;
};
