#pragma once
// The document as the main frame and the editing view see it: the frame's
// routing, its status panes and relay, and the view's gestures ask these
// operations, which this adapter answers from CNoluDoc. The document itself
// stays free of the windows' types.

#include "shell/FrameDocument.h"
#include "shell/NoluPreViewDocument.h"
#include "shell/NoluViewDocument.h"
#include "shell/ObjectViewDocument.h"

class CNoluDoc;

class CDocumentAdapter : public CFrameDocument,
                         public CNoluViewDocument,
                         public CNoluPreViewDocument,
                         public CObjectViewDocument {
public:
    explicit CDocumentAdapter(CNoluDoc& document);

    CNoluDoc& Document() const { return m_doc; }

    // --- command routing ---
    bool handles(int id) const override;
    void execute(int id) override;
    bool updateState(int id, bool& enabled, bool& checked) override;

    // --- asked by both the frame and the view ---
    int GetEditMode() const override;
    void SetModifiedFlag(bool modified) override;
    void RedrawPreview(int full) override;
    int OnObjectMessage(int message, const CObjectMessageParam& param) override;
    bool AddNewObject(int type, const Rect* rect, CNolObject* object) override;
    double GetZoom(int view) const override;
    double GetPixelsPerMillimeter(int mode) const override;

    // --- the frame ---
    void SetEditMode(int mode) override;
    bool CanCloseFrame() override;
    QString GetTitle() const override;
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
    void ViewToMillimeters(int x, int y, double& xMm, double& yMm) const override;
    void GetDragPoints(Point& pressView, Point& currentView) const override;
    bool GetStickerSizeMm(int sticker, double& widthMm, double& heightMm) const override;
    DWORD GetTotalPictureBytes() const override;

    // --- the editing view ---
    CSheel* GetCurrentSticker(bool own) const override;
    int GetCurrentIndex() const override;
    const CSheelArray* GetStickers() const override;
    CPaperInfo* GetOrientedBlock() override;
    int SelectSticker(int i) override;
    void UpdateCanvasSize() override;
    void SetLastEditedSticker(int i) override { m_lastEditedSticker = i; }
    void StepZoom(int direction, int view) override;
    int GetGridStep() const override;
    bool GetDrawCentre() const override;
    bool GetDrawAllFrames() const override;
    bool IsDrawingSuspended() const override;
    CEditDragRecord& DragRecord() override { return m_drag; }
    Size GetCanvasSize() const override;
    void SetCanvasSize(Size size) override;
    bool GetPressState() const override;
    void SetPressState(bool set) override;
    int GetEditFullRedraw() const override;
    void SetEditFullRedraw(int flag) override;
    void SetSecondRedrawMarker() override { m_secondRedrawMarker = true; }
    void ClearEditRedrawFlags() override;
    void RedrawEditView(int full) override;
    void RedrawAll() override;
    void InvalidatePaperBrowser() override;
    void RefreshObjectList() override;
    void SetUndoType(int type) override;
    void SaveUndo() override;
    void SaveUndoRange(int first, int count) override;
    void DiscardUndo() override;
    void FlattenAllBackgroundObjects() override;
    bool IsDocumentFile(const QString& path) const override;
    bool OnOpenDocument(const QString& path) override;
    bool SetDocNolFromFile(const QString& path, int i) override;

    // --- the sheet preview ---
    CSheelArray& Stickers() override;
    int SelectSticker(int i, int refreshOnly) override;
    CPolyPaper* GetCurrentPaper() const override;
    CPolyPaper* GetOrientedPaper() override;
    int GetPreviewZoomIndex() const override;
    int GetPreviewFullRedraw() const override;
    void SetPreviewFullRedraw(int flag) override;
    bool IsPreviewRedrawSuspended() const override;
    int GetLastEditedSticker() const override { return m_lastEditedSticker; }
    void ClearPreviewRedrawFlags() override;
    bool IsWaitCursorSuppressed() const override;
    void SaveUndoSticker(int i) override;
    void SaveUndoStickerList(const std::vector<int>& indexes) override;
    void OnFileOpenImage() override;
    void PasteObjects() override;
    void OpenImagesIntoStickers(int first) override;

    // --- the object list ---
    CObjectList* GetCurrentObjects() const override;
    void CenterSelected(bool horizontal, bool vertical, int inSticker) override;
    void SetPrintAreaToObject(int index) override;
    void SaveUndoShownSticker() override;

private:
    CNoluDoc& m_doc;
    CEditDragRecord m_drag;
    int m_lastEditedSticker = -1;
    bool m_secondRedrawMarker = false;
};
