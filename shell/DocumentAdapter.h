#pragma once
// The document as the main frame sees it: the frame's routing and status
// panes ask these operations, which this adapter answers from CNoluDoc. The
// document itself stays free of the frame's types; its command handlers are
// listed here once, by command number.

#include "shell/FrameDocument.h"

#include <QHash>

#include <functional>

class CNoluDoc;

class CDocumentAdapter : public CFrameDocument {
public:
    explicit CDocumentAdapter(CNoluDoc& document);

    CNoluDoc& Document() const { return m_doc; }

    // --- command routing ---
    bool handles(int id) const override;
    void execute(int id) override;
    bool updateState(int id, bool& enabled, bool& checked) override;

    // --- what the frame asks ---
    int GetEditMode() const override;
    void SetEditMode(int mode) override;
    bool CanCloseFrame() override;
    void SetModifiedFlag(bool modified) override;
    void RedrawPreview(int full) override;
    int OnObjectMessage(int message, const CObjectMessageParam& param) override;
    bool AddNewObject(int type, const Rect* rect, CNolObject* object) override;
    void MoveObjectInZOrder(int index, int target) override;
    int GetGridMetrics(CGridInfo& record) override;
    void SetObjectPosition(const std::vector<int>& indices) override;
    void CopyObjectPosition(CNolObject* object) override;
    void ApplyObjectPosition(const std::vector<int>& indices) override;
    void CenterObjects(const std::vector<int>& indices, bool horizontal, bool vertical, bool inSticker) override;
    void LockObjects(const std::vector<int>& indices) override;
    void UnlockObjects(const std::vector<int>& indices) override;
    void DeleteObjects(const std::vector<int>* indices) override;
    bool GetSelectedObjectTransparency(int& percent) const override;
    bool HasCurrentSticker() const override;
    bool GetCurrentPictureInfo(CStickerPictureInfo& info) const override;
    double GetZoom(int view) const override;
    double GetPixelsPerMillimeter(int view) const override;
    void ViewToMillimeters(int x, int y, double& xMm, double& yMm) const override;
    void GetDragPoints(Point& pressView, Point& currentView) const override;
    bool GetStickerSizeMm(int sticker, double& widthMm, double& heightMm) const override;
    DWORD GetTotalPictureBytes() const override;

private:
    struct Command {
        std::function<void()> run;
        std::function<bool()> enabled;  // empty: always enabled
    };
    void addCommands();

    CNoluDoc& m_doc;
    QHash<int, Command> m_commands;
};
